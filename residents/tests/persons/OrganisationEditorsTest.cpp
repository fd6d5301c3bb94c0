#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "outside/select/SelDepartmentDlg.h"
#include "residents/persons/ClassAeDlg_PsA.h"
#include "residents/persons/DepartmentAeDlg_PsA.h"
#include "residents/persons/JobAeDlg_PsA.h"

#include <QApplication>

namespace {

class OrganisationEditors : public EstateFixture {
protected:
    QString Grade(long id) {
        return Value(QString("SELECT sGrade FROM Department WHERE nID=%1").arg(id)).ToString();
    }
    // The department chooser that opens next picks node id (-1: the root).
    static void ChooseNodeNext(long id) {
        QTimer::singleShot(0, [id] {
            auto* chooser = dynamic_cast<CSelDepartmentDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->m_tree.SelectItem(id < 0 ? chooser->m_tree.GetRootItem()
                                              : chooser->m_tree.FindItemByID(id));
            chooser->accept();
        });
    }
};

using Department = CDepartmentAeDlg_PsA;

} // namespace

// What the parent edit of a department editor starts with.
TEST_F(OrganisationEditors, DepartmentEditorResolvesTheParentItStartsWith) {
    Connection()->Execute("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                          "(20, 'Q1', '引号部', 'Q''')");
    Connection()->Execute("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                          "(21, 'Q101', '引号下级', 'Q''01')");
    Connection()->Execute("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                          "(22, 'Z901', '孤儿部', 'Z901')");
    struct Case {
        const char* what;
        long edited;
        long preset;
        long parent;
        const char* text;
    };
    for (const Case& c : {
             Case{"top-level: under the root, shown empty", 2, -1, 1, ""},
             Case{"sub-department", 5, -1, 4, "03 - 计算机学院"},
             Case{"the root itself: no parent", 1, -1, -1, ""},
             Case{"parent row missing: no parent", 22, -1, -1, ""},
             Case{"parent grade with a quote", 21, -1, 20, "Q1 - 引号部"},
             Case{"new under a preset department", -1, 4, 4, "03 - 计算机学院"},
             Case{"new under the preset root", -1, 1, 1, ""},
             Case{"new under a preset id that names no row", -1, 99, -1, ""},
             Case{"new without a preset", -1, -1, -1, ""},
         }) {
        SCOPED_TRACE(c.what);
        Department editor;
        editor.m_nID = c.edited;
        editor.m_nParentID = c.preset;
        QString text;
        long parent = 0, selected = 0;
        RunEditor(editor, [&] {
            text = editor.ParentEdit().text();
            parent = editor.m_nParentID;
            selected = editor.ParentEdit().GetSelID();
        });
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(parent, c.parent);
        EXPECT_EQ(selected, c.parent);
        EXPECT_EQ(editor.m_strCaption, "");
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(OrganisationEditors, NewDepartmentWithoutParentStandsUnderTheRootAndSaysSo) {
    Department editor;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, Department::IDC_CODE, "05");
        SetText(editor, Department::IDC_NAME, "图书馆");
        editor.OnTBSave_x();
    });
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(editor.m_nParentID, 1);
    EXPECT_EQ(Grade(editor.m_nID).size(), 2);
    EXPECT_EQ(editor.windowTitle(), "部门资料");
}

TEST_F(OrganisationEditors, DepartmentParentTextDecidesWhereItIsSaved) {
    // The department a grade code stands under, by the code less its last step.
    auto parentOf = [this](long id) {
        const QString grade = Grade(id);
        return Value(QString("SELECT nID FROM Department WHERE sGrade='%1'")
                         .arg(grade.left(grade.size() - 2)))
            .ToInt32();
    };
    struct Case {
        const char* what;
        const char* typed;
        long parent; // 0: refused
    };
    for (const Case& c :
         {Case{"typed code of a parent", "04", 7}, Case{"typed name of a parent", "计算机学院", 4},
          Case{"cleared: under the root", "", 1},
          Case{"text naming no department", "无此部门", 0}}) {
        SCOPED_TRACE(c.what);
        shown.clear();
        const QString before = Grade(3);
        Department editor;
        editor.m_nID = 3; // 02 后勤处
        const EditorRun run = RunEditor(editor, [&] {
            TypeInto(editor.ParentEdit(), QString::fromUtf8(c.typed));
            editor.OnTBSave_x();
        });
        if (c.parent > 0) {
            ASSERT_EQ(run.result, platform::IDOK);
            EXPECT_EQ(parentOf(3), c.parent);
            EXPECT_EQ(editor.m_nParentID, c.parent);
        } else {
            EXPECT_TRUE(run.stayedOpen);
            EXPECT_EQ(run.focusID, Department::IDC_PARENT);
            EXPECT_EQ(Texts(), QStringList{"无效的上级部门。"});
            EXPECT_EQ(Grade(3), before);
        }
    }
}

TEST_F(OrganisationEditors, RootChosenAsParentShowsItsNameAndKeepsItsId) {
    Department editor;
    editor.m_nID = 5; // 0301 under 03
    QString text;
    const EditorRun run = RunEditor(editor, [&] {
        ChooseNodeNext(-1);
        editor.OnButtonParent();
        text = editor.ParentEdit().text();
        editor.OnTBSave_x();
    });
    EXPECT_EQ(text, "全部部门");
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(editor.m_nParentID, 1);
    EXPECT_EQ(Grade(5).size(), 2); // moved to the top level
}

TEST_F(OrganisationEditors, EditingTheRootKeepsItTheRoot) {
    Connection()->Execute("UPDATE Department SET sCode='00' WHERE nID=1");
    Department editor;
    editor.m_nID = 1;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, Department::IDC_NAME, "全校");
        editor.OnTBSave_x();
    });
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(editor.m_nParentID, -1);
    EXPECT_EQ(Grade(1), "");
    EXPECT_EQ(Value("SELECT sName FROM Department WHERE nID=1").ToString(), "全校");
}

TEST_F(OrganisationEditors, DepartmentRefusedByTheTableStaysOpenOnItsField) {
    Department editor;
    editor.m_nID = 4; // 03 计算机学院, parent of 0301
    const EditorRun run = RunEditor(editor, [&] {
        ChooseNodeNext(5); // its own sub-department
        editor.OnButtonParent();
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, Department::IDC_PARENT);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("下级部门"));
    EXPECT_EQ(Grade(4), "03");
}

TEST_F(OrganisationEditors, ClassEditorAddsAndEditsAClassOfADepartment) {
    {
        CClassAeDlg_PsA editor;
        editor.m_nDepartID = 6; // 0302 网络工程系
        QString department;
        const EditorRun run = RunEditor(editor, [&] {
            department = editor.DepartmentEdit().text();
            SetText(editor, CClassAeDlg_PsA::IDC_NAME, "网络2006级1班");
            editor.OnTBSave_x();
        });
        EXPECT_EQ(department, "0302 - 网络工程系");
        EXPECT_EQ(editor.m_strCaption, "添加新班级");
        ASSERT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(
            Value(QString("SELECT nDepartID FROM Class WHERE nID=%1").arg(editor.m_nID)).ToInt32(),
            6);
    }
    {
        CClassAeDlg_PsA editor;
        editor.m_nID = 1; // 软件2005级1班 of 0301
        QString name, department;
        const EditorRun run = RunEditor(editor, [&] {
            name = Text(editor, CClassAeDlg_PsA::IDC_NAME);
            department = editor.DepartmentEdit().text();
            TypeInto(editor.DepartmentEdit(), "0401"); // typed, saved without leaving
            SetText(editor, CClassAeDlg_PsA::IDC_REMARK, "转入会计系");
            editor.OnTBSave_x();
        });
        EXPECT_EQ(name, "软件2005级1班");
        EXPECT_EQ(department, "0301 - 软件工程系");
        EXPECT_EQ(editor.m_strCaption, "修改班级资料");
        ASSERT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(Value("SELECT nDepartID FROM Class WHERE nID=1").ToInt32(), 8);
        EXPECT_EQ(Value("SELECT sRemark FROM Class WHERE nID=1").ToString(), "转入会计系");
    }
}

TEST_F(OrganisationEditors, ClassWithoutADepartmentIsRefusedWithoutRootFallback) {
    Connection()->Execute("UPDATE Class SET nDepartID=99 WHERE nID=2");
    CClassAeDlg_PsA editor;
    editor.m_nID = 2;
    QString department;
    long opened = 0;
    const EditorRun run = RunEditor(editor, [&] {
        department = editor.DepartmentEdit().text();
        opened = editor.m_nDepartID;
        ChooseNodeNext(-1); // the root clears the department
        editor.OnButtonDepartment();
        editor.OnTBSave_x();
    });
    EXPECT_EQ(department, "");
    EXPECT_EQ(opened, -1);
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, CClassAeDlg_PsA::IDC_DEPARTMENT);
    EXPECT_EQ(Texts(), QStringList{"请选择所属部门。"});
    EXPECT_EQ(editor.windowTitle(), "修改班级资料");
}

TEST_F(OrganisationEditors, JobEditorAddsEditsAndRefusesOnItsFields) {
    {
        CJobAeDlg_PsA editor;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CJobAeDlg_PsA::IDC_CODE, "06");
            SetText(editor, CJobAeDlg_PsA::IDC_NAME, "保安");
            editor.OnTBSave_x();
        });
        EXPECT_EQ(editor.m_strCaption, "添加新职位");
        ASSERT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(Value(QString("SELECT sName FROM Job WHERE nID=%1").arg(editor.m_nID)).ToString(),
                  "保安");
    }
    {
        CJobAeDlg_PsA editor;
        editor.m_nID = 2;
        QString code;
        const EditorRun run = RunEditor(editor, [&] {
            code = Text(editor, CJobAeDlg_PsA::IDC_CODE);
            SetText(editor, CJobAeDlg_PsA::IDC_NAME, "教职工");
            editor.OnTBSave_x();
        });
        EXPECT_EQ(code, "02");
        EXPECT_EQ(editor.m_strCaption, "修改职位");
        ASSERT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(Value("SELECT sName FROM Job WHERE nID=2").ToString(), "教职工");
    }
    for (auto [code, name, focus] : {std::tuple{"01", "新职位", int(CJobAeDlg_PsA::IDC_CODE)},
                                     std::tuple{"09", "学生", int(CJobAeDlg_PsA::IDC_NAME)}}) {
        shown.clear();
        CJobAeDlg_PsA editor;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CJobAeDlg_PsA::IDC_CODE, QString::fromUtf8(code));
            SetText(editor, CJobAeDlg_PsA::IDC_NAME, QString::fromUtf8(name));
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, focus);
        EXPECT_EQ(shown.size(), 1u);
    }
}

TEST_F(OrganisationEditors, JobEditorNeedsRightSixAndEveryEditorSaysWhenItsRecordIsGone) {
    ZTGetVariant().m_nOperatorID = 2;
    {
        CJobAeDlg_PsA editor;
        bool loopRan = false;
        const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
        EXPECT_EQ(run.result, platform::IDCANCEL);
        EXPECT_FALSE(loopRan);
    }
    ZTGetVariant().m_nOperatorID = 1;
    Department department;
    department.m_nID = 99;
    CClassAeDlg_PsA schoolClass;
    schoolClass.m_nID = 99;
    CJobAeDlg_PsA job;
    job.m_nID = 99;
    EXPECT_EQ(department.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(schoolClass.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(job.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList({"您没有员工资料的编辑权限。", "无法修改，数据已被删除。",
                                    "无法修改，数据已被删除。", "无法修改，数据已被删除。"}));
}
