#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "estate/lists/tests/PageRun.h"
#include "outside/pages/DepartmentDlg_Ps.h"
#include "outside/pages/JobDlg_Ps.h"
#include "outside/pages/PersonDlg_Ps.h"
#include "residents/persons/ClassAeDlg_PsA.h"
#include "residents/persons/DepartmentAeDlg_PsA.h"
#include "residents/persons/JobAeDlg_PsA.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/PersonCancellationAeDlg_PsA.h"

#include <algorithm>

namespace {

class StaffPages : public EstateFixture {
protected:
    template <class Page> std::unique_ptr<Page> Open() { return OpenPage<Page>(host); }
    static std::vector<long> Listed(const CCorvaneGrid& grid) {
        std::vector<long> ids;
        for (int row = grid.GetFixRows(); row < grid.GetRows(); ++row)
            ids.push_back(static_cast<long>(grid.GetRowData(row)));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<long> Ids(const QString& sql) {
        std::vector<long> ids;
        db::RecordsetPtr rs = Connection()->Execute(sql, nullptr, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            ids.push_back(rs->GetCollect(0).ToInt32());
        rs->Close();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static void Select(CDepartmentTreePage& page, long department) {
        QTreeWidgetItem* item =
            department < 0 ? page.m_tree.GetRootItem() : page.m_tree.FindItemByID(department);
        ASSERT_NE(item, nullptr);
        page.m_tree.SelectItem(item);
    }
    static void Focus(CEstatePageDialog& page, long id) {
        const int row = RowOf(page.m_grid, id);
        ASSERT_GT(row, 0) << id;
        page.m_grid.SetFocusRow(row);
    }
    static long FocusID(const CEstatePageDialog& page) {
        const int row = page.m_grid.GetFocusRow();
        return row > 0 ? static_cast<long>(page.m_grid.GetRowData(row)) : -1;
    }
    static QStringList ToolbarTexts(const CBasePageDialog& page) {
        QStringList texts;
        for (int i = 0; i < page.m_wndToolbar.GetItemCount(); ++i)
            texts << page.m_wndToolbar.ItemText(i);
        return texts;
    }
    PageHost host;
};

} // namespace

TEST_F(StaffPages, PersonPageListsEveryoneUnderTheRootAndADepartmentWithItsSubDepartments) {
    Connection()->Execute("UPDATE Person SET nDepartID=NULL WHERE nID=1");
    auto page = Open<CPersonDlg_Ps>();
    EXPECT_EQ(Listed(page->m_grid), Ids("SELECT nID FROM Person")); // the left and orphans too
    Select(*page, 4); // 计算机学院 with 0301 and 0302
    EXPECT_EQ(Listed(page->m_grid), Ids("SELECT nID FROM Person WHERE nDepartID IN (4, 5, 6)"));
    EXPECT_EQ(page->GridTitle(), "员工资料(03 - 计算机学院)");
    EXPECT_EQ(ToolbarTexts(*page),
              QStringList({"添加", "修改", "删除", "离职", "导入", "", "打印", "导出", "", "关闭"}));
    const int row = RowOf(page->m_grid, 3);
    EXPECT_EQ(page->m_grid.GetCellValue(row, 1), "2005003");
    EXPECT_EQ(page->m_grid.GetCellValue(row, 3), "男");
    EXPECT_EQ(page->m_grid.GetCellValue(row, 4), "网络工程系");
    EXPECT_EQ(page->m_grid.GetCellValue(row, 5), "学生");
}

TEST_F(StaffPages, PersonAddedUnderTheChosenDepartmentIsListedAndSelected) {
    auto page = Open<CPersonDlg_Ps>();
    Select(*page, 6); // 0302 网络工程系
    QString preset;
    WhenModal<CPersonAeDlg_PsA>([&](CPersonAeDlg_PsA& editor) {
        preset = editor.DepartmentEdit().text();
        SetText(editor, CPersonAeDlg_PsA::IDC_CODE, "2009001");
        SetText(editor, CPersonAeDlg_PsA::IDC_NAME, "新同学");
        editor.OnTBSave_x();
    });
    page->OnTBAdd();
    EXPECT_EQ(preset, "0302 - 网络工程系");
    const long id = Value("SELECT nID FROM Person WHERE sCode='2009001'").ToInt32();
    EXPECT_EQ(Value(QString("SELECT nDepartID FROM Person WHERE nID=%1").arg(id)).ToInt32(), 6);
    EXPECT_EQ(FocusID(*page), id);
}

TEST_F(StaffPages, DoubleClickEditsThePersonAndLeavingMarksTheRow) {
    const long id = Value("SELECT MIN(nID) FROM Person WHERE nID NOT IN (SELECT nPersonID FROM "
                          "InOut WHERE nPersonID IS NOT NULL)")
                        .ToInt32();
    auto page = Open<CPersonDlg_Ps>();
    Focus(*page, id);
    WhenModal<CPersonAeDlg_PsA>([&](CPersonAeDlg_PsA& editor) {
        SetText(editor, CPersonAeDlg_PsA::IDC_NAME, "改过的名字");
        editor.OnTBSave_x();
    });
    page->OnGridDblClk(page->m_grid.GetDlgCtrlID(), page->m_grid.GetFocusRow());
    EXPECT_EQ(page->m_grid.GetCellValue(RowOf(page->m_grid, id), 2), "改过的名字");

    Focus(*page, id);
    WhenModal<CPersonCancellationAeDlg_PsA>(
        [&](CPersonCancellationAeDlg_PsA& editor) { editor.OnTBSave_x(); });
    page->On_SimulateToolbar_ClickItem(&page->m_wndToolbar, 3, CPersonDlg_Ps::kCancellationItem);
    EXPECT_EQ(page->m_grid.GetCellValue(RowOf(page->m_grid, id), 7), "已离职");
    EXPECT_TRUE(Value(QString("SELECT bCancellation FROM Person WHERE nID=%1").arg(id)).ToBool());
}

TEST_F(StaffPages, PersonDeleteAsksAndTheTableRefusesAPersonWithStays) {
    Connection()->Execute("INSERT INTO Person (nID, sCode, sName, nDepartID) VALUES "
                          "(90, 'X90', '临时', 2)");
    const long resident = Value("SELECT MIN(nPersonID) FROM InOut").ToInt32();
    auto page = Open<CPersonDlg_Ps>();
    struct Case {
        const char* what;
        long id;
        int answer;
        bool gone;
        const char* message; // after the question
    };
    for (const Case& c : {Case{"answered no", 90, platform::IDNO, false, nullptr},
                          Case{"a person with stays", resident, platform::IDYES, false,
                               "该人员有入住记录，不能删除。"},
                          Case{"deleted", 90, platform::IDYES, true, nullptr}}) {
        SCOPED_TRACE(c.what);
        shown.clear();
        answers = {c.answer};
        Focus(*page, c.id);
        page->OnTBDelete();
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Person WHERE nID=%1").arg(c.id)),
                  c.gone ? 0 : 1);
        EXPECT_EQ(RowOf(page->m_grid, c.id) < 0, c.gone);
        ASSERT_EQ(shown.size(), c.message ? 2u : 1u);
        EXPECT_EQ(shown[0].text, "是否删除选择的数据？");
        if (c.message) {
            EXPECT_EQ(shown[1].text, QString::fromUtf8(c.message));
        }
    }
}

TEST_F(StaffPages, StaffPagesNeedRightSixToChangeAnything) {
    ZTGetVariant().m_nOperatorID = 2;
    auto persons = Open<CPersonDlg_Ps>();
    auto departments = Open<CDepartmentDlg_Ps>();
    auto jobs = Open<CJobDlg_Ps>();
    // An editor that opened would wait for an answer that never comes.
    persons->OnTBAdd();
    departments->OnAddDepartment();
    departments->OnTBAdd();
    jobs->OnTBAdd();
    Focus(*jobs, 1);
    jobs->OnTBDelete();
    EXPECT_EQ(Texts(), QStringList(5, "您没有员工资料的编辑权限。"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Job"), 5);
}

TEST_F(StaffPages, DepartmentsAddedMovedAndDeletedFollowInEveryLiveTree) {
    auto page = Open<CDepartmentDlg_Ps>();
    auto persons = Open<CPersonDlg_Ps>(); // another live department tree
    Select(*page, 7);                     // 04 经济管理学院
    WhenModal<CDepartmentAeDlg_PsA>([&](CDepartmentAeDlg_PsA& editor) {
        SetText(editor, CDepartmentAeDlg_PsA::IDC_CODE, "0403");
        SetText(editor, CDepartmentAeDlg_PsA::IDC_NAME, "金融系");
        editor.OnTBSave_x();
    });
    page->OnAddDepartment();
    const long added = Value("SELECT nID FROM Department WHERE sCode='0403'").ToInt32();
    ASSERT_GT(added, 9);
    for (CGradeDbTreeCtrl* tree : {&page->m_tree, &persons->m_tree}) {
        QTreeWidgetItem* item = tree->FindItemByID(added);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree->GetItemID(item->parent()), 7);
        EXPECT_EQ(item->text(0), "0403 - 金融系");
    }
    EXPECT_EQ(page->SelectedDepartment(), added);

    // 04 moves under 03 with its sub-departments.
    Select(*page, 7);
    WhenModal<CDepartmentAeDlg_PsA>([&](CDepartmentAeDlg_PsA& editor) {
        editor.ParentEdit().SetSelID(4, "03 - 计算机学院");
        editor.m_nParentID = 4;
        editor.OnTBSave_x();
    });
    page->OnEditDepartment();
    for (CGradeDbTreeCtrl* tree : {&page->m_tree, &persons->m_tree}) {
        QTreeWidgetItem* item = tree->FindItemByID(7);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree->GetItemID(item->parent()), 4);
        EXPECT_NE(tree->FindItemByID(added), nullptr);
        EXPECT_EQ(tree->GetItemID(tree->FindItemByID(added)->parent()), 7);
    }

    // A department with persons is refused; an empty one goes from every tree.
    answers = {platform::IDYES, platform::IDYES};
    Select(*page, 7);
    page->OnDeleteDepartment();
    EXPECT_EQ(Texts().last(), "该部门或其下级部门中还有人员，不能删除。");
    EXPECT_NE(page->m_tree.FindItemByID(7), nullptr);
    Select(*page, added);
    page->OnDeleteDepartment();
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Department WHERE nID=%1").arg(added)), 0);
    EXPECT_EQ(page->m_tree.FindItemByID(added), nullptr);
    EXPECT_EQ(persons->m_tree.FindItemByID(added), nullptr);
}

TEST_F(StaffPages, DepartmentPageKeepsTheClassesOfTheChosenDepartment) {
    auto page = Open<CDepartmentDlg_Ps>();
    EXPECT_EQ(Listed(page->m_grid), Ids("SELECT nID FROM Class"));
    Select(*page, 4);
    EXPECT_EQ(Listed(page->m_grid), Ids("SELECT nID FROM Class WHERE nDepartID IN (5, 6)"));
    Select(*page, 8); // 0401 会计系
    QString preset;
    WhenModal<CClassAeDlg_PsA>([&](CClassAeDlg_PsA& editor) {
        preset = editor.DepartmentEdit().text();
        SetText(editor, CClassAeDlg_PsA::IDC_NAME, "会计2006级1班");
        editor.OnTBSave_x();
    });
    page->OnTBAdd();
    EXPECT_EQ(preset, "0401 - 会计系");
    const long added = Value("SELECT nID FROM Class WHERE sName='会计2006级1班'").ToInt32();
    EXPECT_EQ(FocusID(*page), added);

    WhenModal<CClassAeDlg_PsA>([&](CClassAeDlg_PsA& editor) {
        SetText(editor, CClassAeDlg_PsA::IDC_REMARK, "新生");
        editor.OnTBSave_x();
    });
    page->OnTBEdit();
    EXPECT_EQ(Value(QString("SELECT sRemark FROM Class WHERE nID=%1").arg(added)).ToString(),
              "新生");

    answers = {platform::IDYES};
    page->OnTBDelete();
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Class WHERE nID=%1").arg(added)), 0);
    EXPECT_LT(RowOf(page->m_grid, added), 0);
}

TEST_F(StaffPages, JobPageAddsEditsAndDeletesJobsThatNobodyHolds) {
    auto page = Open<CJobDlg_Ps>();
    EXPECT_EQ(Listed(page->m_grid), Ids("SELECT nID FROM Job"));
    WhenModal<CJobAeDlg_PsA>([&](CJobAeDlg_PsA& editor) {
        SetText(editor, CJobAeDlg_PsA::IDC_CODE, "06");
        SetText(editor, CJobAeDlg_PsA::IDC_NAME, "保安");
        editor.OnTBSave_x();
    });
    page->OnTBAdd();
    const long added = Value("SELECT nID FROM Job WHERE sCode='06'").ToInt32();
    EXPECT_EQ(FocusID(*page), added);
    WhenModal<CJobAeDlg_PsA>([&](CJobAeDlg_PsA& editor) {
        SetText(editor, CJobAeDlg_PsA::IDC_NAME, "门卫");
        editor.OnTBSave_x();
    });
    page->OnGridDblClk(page->m_grid.GetDlgCtrlID(), page->m_grid.GetFocusRow());
    EXPECT_EQ(page->m_grid.GetCellValue(RowOf(page->m_grid, added), 2), "门卫");

    answers = {platform::IDYES, platform::IDYES};
    Focus(*page, 1); // 学生, held by students
    page->OnTBDelete();
    EXPECT_EQ(Texts().last(), "还有人员担任该职位，不能删除。");
    Focus(*page, added);
    page->OnTBDelete();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Job WHERE sCode='06'"), 0);
    EXPECT_LT(RowOf(page->m_grid, added), 0);
}
