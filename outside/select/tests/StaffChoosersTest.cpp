/*
 * Drives the department and job choosers through their real modal loops. Each test queues a zero
 * timer before DoModal, because DoModal blocks until the dialog closes; the timer then selects and
 * accepts, or rejects, from inside the loop.
 */
#include "estate/editors/tests/EstateFixture.h"
#include "outside/select/SelDepartmentDlg.h"
#include "outside/select/SelJobDlg.h"

#include <QTimer>

namespace {

class StaffChoosers : public EstateFixture {};

} // namespace

TEST_F(StaffChoosers, DepartmentChooserHandsBackTheChosenNode) {
    struct Case {
        long node; // -1: the root
        long id;
        const char* code;
        const char* name;
    };
    // The second case covers the root, whose code is empty and whose name comes from the tree
    // item's text. Capturing c by reference is fine because DoModal returns before the loop moves
    // on.
    for (const Case& c : {Case{6, 6, "0302", "网络工程系"}, Case{-1, 1, "", "全部部门"}}) {
        CSelDepartmentDlg chooser(Connection());
        QTimer::singleShot(0, &chooser, [&] {
            chooser.m_tree.SelectItem(c.node < 0 ? chooser.m_tree.GetRootItem()
                                                 : chooser.m_tree.FindItemByID(c.node));
            chooser.accept();
        });
        ASSERT_EQ(chooser.DoModal(), platform::IDOK) << c.node;
        EXPECT_EQ(chooser.m_nSelID, c.id);
        EXPECT_EQ(chooser.m_strSelCode, QString::fromUtf8(c.code));
        EXPECT_EQ(chooser.m_strSelName, QString::fromUtf8(c.name));
    }
}

TEST_F(StaffChoosers, DepartmentChooserCancelledLeavesNoChoice) {
    CSelDepartmentDlg chooser(Connection());
    QTimer::singleShot(0, &chooser, [&] { chooser.reject(); });
    EXPECT_EQ(chooser.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(chooser.m_nSelID, -1);
    EXPECT_EQ(chooser.m_strSelName, "");
}

TEST_F(StaffChoosers, JobChooserListsJobsByCodeAndHandsBackTheFocusRow) {
    // Code 00 sorts first although its id 9 is the highest, so the expected list 9, 1, 2 and so on
    // tells an order by code from one by id.
    Connection()->Execute("INSERT INTO Job (nID, sCode, sName) VALUES (9, '00', '外聘')");
    CSelJobDlg chooser(Connection());
    std::vector<long> listed;
    QTimer::singleShot(0, &chooser, [&] {
        for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
            listed.push_back(static_cast<long>(chooser.m_grid.GetRowData(row)));
        chooser.m_grid.SetFocusRow(3); // the third by code: 02 教师
        chooser.accept();
    });
    ASSERT_EQ(chooser.DoModal(), platform::IDOK);
    EXPECT_EQ(listed, (std::vector<long>{9, 1, 2, 3, 4, 5}));
    EXPECT_EQ(chooser.GetSelID(), 2);
    EXPECT_EQ(chooser.GetCollect("sCode"), "02");
    EXPECT_EQ(chooser.GetCollect("sName"), "教师");
}
