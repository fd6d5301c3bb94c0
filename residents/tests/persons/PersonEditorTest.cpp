#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "outside/select/SelDepartmentDlg.h"
#include "outside/select/SelJobDlg.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/PersonSex.h"

#include <QApplication>

namespace {

using Dlg = CPersonAeDlg_PsA;

class PersonEditor : public EstateFixture {
protected:
    // Fills the fields of a new person that the table requires.
    static void TypeNewPerson(Dlg& editor) {
        SetText(editor, Dlg::IDC_CODE, "2009001");
        SetText(editor, Dlg::IDC_NAME, "新同学");
    }
    db::Variant Column(const char* column, long id) {
        return Value(QString("SELECT %1 FROM Person WHERE nID=%2").arg(column).arg(id));
    }
};

} // namespace

TEST_F(PersonEditor, NewPersonWithPresetDepartmentAndJobIsAddedWithEveryField) {
    Dlg editor;
    editor.m_nDepartID = 5; // 0301 软件工程系
    editor.m_nJobID = 2;    // 02 教师
    QString department, job, caption;
    const EditorRun run = RunEditor(editor, [&] {
        department = editor.DepartmentEdit().text();
        job = editor.JobEdit().text();
        caption = editor.m_strCaption;
        TypeNewPerson(editor);
        Combo(editor, Dlg::IDC_SEX)->setCurrentIndex(1);
        SetText(editor, Dlg::IDC_TEL, "13900000000");
        SetText(editor, Dlg::IDC_NATIVE, "四川成都");
        SetText(editor, Dlg::IDC_IDENTCODE, "510107199001011234");
        SetText(editor, Dlg::IDC_REMARK, "插班生");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(department, "0301 - 软件工程系");
    EXPECT_EQ(job, "02 - 教师");
    EXPECT_EQ(caption, "添加住宿人员");
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(editor.IsSavedDataChange());
    const long id = editor.m_nID;
    ASSERT_GT(id, 42);
    EXPECT_EQ(Column("sCode", id).ToString(), "2009001");
    EXPECT_EQ(Column("sName", id).ToString(), "新同学");
    EXPECT_EQ(Column("nSex", id).ToInt32(), 1);
    EXPECT_EQ(Column("nDepartID", id).ToInt32(), 5);
    EXPECT_EQ(Column("nJobID", id).ToInt32(), 2);
    EXPECT_EQ(Column("sTel", id).ToString(), "13900000000");
    EXPECT_EQ(Column("sNative", id).ToString(), "四川成都");
    EXPECT_EQ(Column("sIdentCode", id).ToString(), "510107199001011234");
    EXPECT_EQ(Column("sRemark", id).ToString(), "插班生");
}

TEST_F(PersonEditor, EditingLoadsThePersonAndSavesTheChange) {
    const long persons = Count("SELECT COUNT(*) FROM Person");
    Dlg editor;
    editor.m_nID = 4; // 2005004 周霞, 女, 会计系, 学生
    QString code, department, job, native, caption;
    int sex = -2;
    const EditorRun run = RunEditor(editor, [&] {
        code = Text(editor, Dlg::IDC_CODE);
        department = editor.DepartmentEdit().text();
        job = editor.JobEdit().text();
        native = Text(editor, Dlg::IDC_NATIVE);
        sex = Combo(editor, Dlg::IDC_SEX)->currentIndex();
        caption = editor.m_strCaption;
        SetText(editor, Dlg::IDC_TEL, "13800000000");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(code, "2005004");
    EXPECT_EQ(department, "0401 - 会计系");
    EXPECT_EQ(job, "01 - 学生");
    EXPECT_EQ(native, "浙江杭州");
    EXPECT_EQ(sex, 1);
    EXPECT_EQ(caption, "修改住宿人员");
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Column("sTel", 4).ToString(), "13800000000");
    EXPECT_EQ(Column("nDepartID", 4).ToInt32(), 8);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person"), persons);
}

// Which department a person without a chosen department is saved under.
TEST_F(PersonEditor, DepartmentTextDecidesTheSavedDepartment) {
    struct Case {
        const char* what;
        const char* setUp; // SQL run before the editor opens, or nullptr
        const char* undo;  // SQL that puts it back afterwards
        const char* typed;
        long saved; // 0: refused
        const char* message;
    };
    for (const Case& c : {
             Case{"empty text: the root", nullptr, nullptr, "", 1, nullptr},
             Case{"typed code, saved without leaving the edit", nullptr, nullptr, "0301", 5,
                  nullptr},
             Case{"typed name", nullptr, nullptr, "会计系", 8, nullptr},
             Case{"text naming no department", nullptr, nullptr, "无此部门", 0, "无效的部门。"},
             Case{"blanks only: the root", nullptr, nullptr, "  ", 1, nullptr},
             Case{"root stored with a NULL grade", "UPDATE Department SET sGrade=NULL WHERE nID=1",
                  "UPDATE Department SET sGrade='' WHERE nID=1", "", 1, nullptr},
             Case{"no root row", "DELETE FROM Department WHERE nID=1",
                  "INSERT INTO Department (nID, sCode, sName, sGrade) VALUES (1, NULL, '全部部门', "
                  "'')",
                  "", 0, "请选择所属部门。"},
         }) {
        SCOPED_TRACE(c.what);
        if (c.setUp)
            Connection()->Execute(c.setUp);
        shown.clear();
        Dlg editor;
        const EditorRun run = RunEditor(editor, [&] {
            TypeNewPerson(editor);
            TypeInto(editor.DepartmentEdit(), QString::fromUtf8(c.typed));
            editor.OnTBSave_x();
        });
        if (c.saved > 0) {
            ASSERT_EQ(run.result, platform::IDOK);
            EXPECT_EQ(Column("nDepartID", editor.m_nID).ToInt32(), c.saved);
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_TRUE(run.stayedOpen);
            EXPECT_EQ(run.focusID, Dlg::IDC_DEPARTMENT);
            EXPECT_EQ(Texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(Count("SELECT COUNT(*) FROM Person WHERE sCode='2009001'"), 0);
        }
        Connection()->Execute("DELETE FROM Person WHERE sCode='2009001'");
        if (c.undo)
            Connection()->Execute(c.undo);
    }
}

TEST_F(PersonEditor, PersonUnderACodelessDepartmentKeepsItWithAnEmptyText) {
    Connection()->Execute("UPDATE Person SET nDepartID=1 WHERE nID=6");
    Dlg editor;
    editor.m_nID = 6;
    QString department;
    RunEditor(editor, [&] {
        department = editor.DepartmentEdit().text();
        editor.OnTBSave_x();
    });
    EXPECT_EQ(department, "");
    EXPECT_EQ(editor.m_nDepartID, 1);
    EXPECT_EQ(Column("nDepartID", 6).ToInt32(), 1);
}

TEST_F(PersonEditor, DepartmentOrJobThatIsGoneOpensEmptyWithoutAMessage) {
    Connection()->Execute("UPDATE Person SET nDepartID=99, nJobID=98 WHERE nID=7");
    Connection()->Execute("UPDATE Person SET nDepartID=NULL, nJobID=NULL WHERE nID=8");
    for (long id : {7L, 8L}) {
        Dlg editor;
        editor.m_nID = id;
        QString department, job;
        RunEditor(editor, [&] {
            department = editor.DepartmentEdit().text();
            job = editor.JobEdit().text();
            editor.OnTBSave_x();
        });
        EXPECT_EQ(department, "") << id;
        EXPECT_EQ(job, "") << id;
        EXPECT_EQ(editor.m_nDepartID, -1) << id;
        EXPECT_EQ(editor.m_nJobID, -1) << id;
        EXPECT_EQ(Column("nDepartID", id).ToInt32(), 1) << id; // saved under the root
        EXPECT_TRUE(Column("nJobID", id).IsNull()) << id;
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(PersonEditor, SexMapsBetweenTheListAndTheColumn) {
    EXPECT_EQ(SexIndexOf(db::Variant::Null()), -1);
    EXPECT_EQ(SexIndexOf(db::Variant()), -1);
    EXPECT_EQ(SexIndexOf(db::Variant(short(0))), 0);
    EXPECT_EQ(SexIndexOf(db::Variant(short(1))), 1);
    EXPECT_EQ(SexIndexOf(db::Variant(short(-1))), -1);
    EXPECT_EQ(SexIndexOf(db::Variant(short(5))), -1);
    struct Case {
        const char* what;
        const char* stored;
        int opened;
        int chosen; // -2: leave as opened
        int saved;  // -9: NULL
    };
    for (const Case& c : {Case{"NULL opens with no item, saved as -1", "NULL", -1, -2, -1},
                          Case{"male kept", "0", 0, -2, 0}, Case{"female chosen", "0", 0, 1, 1},
                          Case{"empty item saves -1", "1", 1, 2, -1},
                          Case{"unknown value opens with no item", "4", -1, -2, -1}}) {
        SCOPED_TRACE(c.what);
        Connection()->Execute(QString("UPDATE Person SET nSex=%1 WHERE nID=9").arg(c.stored));
        Dlg editor;
        editor.m_nID = 9;
        int opened = -5;
        const EditorRun run = RunEditor(editor, [&] {
            opened = Combo(editor, Dlg::IDC_SEX)->currentIndex();
            if (c.chosen != -2)
                Combo(editor, Dlg::IDC_SEX)->setCurrentIndex(c.chosen);
            editor.OnTBSave_x();
        });
        EXPECT_EQ(opened, c.opened);
        ASSERT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(Column("nSex", 9).ToInt32(), c.saved);
    }
    QComboBox box;
    FillPersonSex(box);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), "男");
    EXPECT_EQ(box.itemText(1), "女");
    EXPECT_EQ(box.itemText(2), "");
}

TEST_F(PersonEditor, ClearedJobIsSavedAsNone) {
    Dlg editor;
    editor.m_nID = 10;
    RunEditor(editor, [&] {
        TypeInto(editor.JobEdit(), QString());
        editor.OnTBSave_x();
    });
    EXPECT_EQ(editor.m_nJobID, -1);
    EXPECT_TRUE(Column("nJobID", 10).IsNull());
}

TEST_F(PersonEditor, TableRefusalStaysOpenOnTheRefusedField) {
    const long persons = Count("SELECT COUNT(*) FROM Person");
    struct Case {
        const char* code;
        const char* name;
        int focus;
    };
    for (const Case& c : {Case{"", "某人", Dlg::IDC_CODE}, Case{"2005001", "某人", Dlg::IDC_CODE},
                          Case{"2009009", "", Dlg::IDC_NAME}}) {
        SCOPED_TRACE(c.code);
        shown.clear();
        Dlg editor;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, Dlg::IDC_CODE, QString::fromUtf8(c.code));
            SetText(editor, Dlg::IDC_NAME, QString::fromUtf8(c.name));
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, c.focus);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, platform::MsgIcon::None);
        EXPECT_FALSE(editor.IsSavedDataChange());
        EXPECT_EQ(editor.m_nID, -1);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person"), persons);
}

TEST_F(PersonEditor, WithoutRightSixOrWithThePersonGoneTheEditorCancels) {
    ZTGetVariant().m_nOperatorID = 2; // may view, not edit the staff
    {
        Dlg editor;
        editor.m_nID = 1;
        bool loopRan = false;
        const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
        EXPECT_EQ(run.result, platform::IDCANCEL);
        EXPECT_FALSE(loopRan);
    }
    ZTGetVariant().m_nOperatorID = 1;
    {
        Dlg editor;
        editor.m_nID = 999;
        EXPECT_EQ(editor.DoModal(), platform::IDCANCEL);
    }
    EXPECT_EQ(Texts(), QStringList({"您没有员工资料的编辑权限。", "无法修改，数据已被删除。"}));
}

TEST_F(PersonEditor, ChooserButtonsTakeTheChosenDepartmentAndJob) {
    Dlg editor;
    editor.m_nID = 1;
    QString department, afterRoot, job;
    long departmentID = 0;
    RunEditor(editor, [&] {
        SetText(editor, Dlg::IDC_REMARK, "先填的备注");
        QTimer::singleShot(0, [] {
            auto* chooser = dynamic_cast<CSelDepartmentDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->m_tree.SelectItem(chooser->m_tree.FindItemByID(9)); // 0402 市场营销系
            chooser->accept();
        });
        editor.OnButtonDepartment();
        department = editor.DepartmentEdit().text();
        departmentID = editor.m_nDepartID;
        QTimer::singleShot(0, [] {
            auto* chooser = dynamic_cast<CSelDepartmentDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->m_tree.SelectItem(chooser->m_tree.GetRootItem());
            chooser->accept();
        });
        editor.OnButtonDepartment();
        afterRoot = editor.DepartmentEdit().text();
        QTimer::singleShot(0, [] {
            auto* chooser = dynamic_cast<CSelJobDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->m_grid.SetFocusRow(5); // 05 宿舍管理员
            chooser->accept();
        });
        editor.OnButtonJob();
        job = editor.JobEdit().text();
        EXPECT_EQ(Text(editor, Dlg::IDC_REMARK), "先填的备注");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(department, "0402 - 市场营销系");
    EXPECT_EQ(departmentID, 9);
    EXPECT_EQ(afterRoot, "");
    EXPECT_EQ(editor.m_nDepartID, -1);
    EXPECT_EQ(job, "05 - 宿舍管理员");
    EXPECT_EQ(editor.m_nJobID, 5);
    EXPECT_EQ(Column("nDepartID", 1).ToInt32(), 1); // the root, by the fallback
    EXPECT_EQ(Column("nJobID", 1).ToInt32(), 5);
    EXPECT_EQ(Column("sRemark", 1).ToString(), "先填的备注");
}
