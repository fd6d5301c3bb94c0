// The staff as a hostel office keeps them in the running program: a person added on the staff
// page from the navigation page, found selected, and marked as having left.
#include "outside/navigation/NavigationDlg_Nav.h"
#include "outside/pages/PersonDlg_Ps.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/PersonCancellationAeDlg_PsA.h"
#include "shell/tests/ProgramRun.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// Relies on main.PageOf(1) being the staff page, and the dynamic_cast gives null when no such page
// is open there, so callers check before use.
class StaffRun : public Program {
protected:
    static CPersonDlg_Ps* StaffPage(CHostivaDlg& main) {
        return dynamic_cast<CPersonDlg_Ps*>(main.PageOf(1));
    }
    // Turns the focused grid row into the number stored with that row. Row 0 and below count as no
    // focus and give -1, which makes the later comparison with nID fail instead of passing by
    // accident.
    static long FocusID(CPersonDlg_Ps& page) {
        const int row = page.m_grid.GetFocusRow();
        return row > 0 ? static_cast<long>(page.m_grid.GetRowData(row)) : -1;
    }
};

} // namespace

TEST_F(StaffRun, PersonAddedOnTheStaffPageIsSelectedAndThenMarkedAsLeft) {
    long selected = -1;
    QString leftCell;
    EXPECT_FALSE(Run({
        Login(),
        OnMain([&](CHostivaDlg& main) {
            auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
            QTest::mouseClick(nav->EntryButton(CPersonDlg_Ps::kPageType), Qt::LeftButton);
            // Without the page the step still returns true. A false would have the driver offer it
            // again on the next tick and click the entry once more.
            CPersonDlg_Ps* page = StaffPage(main);
            if (!page)
                return true;
            page->m_tree.SelectItem(page->m_tree.FindItemByID(5)); // 0301 软件工程系
            // Clicked later so that this step can return first. The driver moves on to the
            // editor's step only after the current one has returned true.
            ClickToolbarItemLater(page->m_wndToolbar, 1);
            return true;
        }),
        OnModal<CPersonAeDlg_PsA>([](CPersonAeDlg_PsA& editor) {
            QTest::keyClicks(editor.GetDlgItem(CPersonAeDlg_PsA::IDC_CODE), "2009001");
            qobject_cast<QLineEdit*>(editor.GetDlgItem(CPersonAeDlg_PsA::IDC_NAME))
                ->setText("新同学");
            ClickToolbarItem(editor.m_wndToolbar, 7);
        }),
        OnMain([&](CHostivaDlg& main) {
            CPersonDlg_Ps* page = StaffPage(main);
            if (!page)
                return true;
            // Read once the editor is closed, to prove that the grid put its focus on the new
            // person.
            selected = FocusID(*page);
            ClickToolbarItemLater(page->m_wndToolbar, CPersonDlg_Ps::kCancellationItem);
            return true;
        }),
        OnModal<CPersonCancellationAeDlg_PsA>(
            [](CPersonCancellationAeDlg_PsA& editor) { ClickToolbarItem(editor.m_wndToolbar, 7); }),
        OnMain([&](CHostivaDlg& main) {
            if (CPersonDlg_Ps* page = StaffPage(main))
                leftCell = page->m_grid.GetCellValue(page->m_grid.GetFocusRow(), 7);
            main.Action(platform::IDCANCEL)->trigger();
            return true;
        }),
    }));
    EXPECT_TRUE(messages_.empty()) << Texts().join('\n').toStdString();
    const QString id = One("SELECT nID FROM Person WHERE sCode='2009001'");
    EXPECT_EQ(QString::number(selected), id);
    // 5 is the ID of the tree item selected before adding, so the new person took the department
    // from the tree.
    EXPECT_EQ(One("SELECT nDepartID FROM Person WHERE nID=" + id), "5");
    EXPECT_EQ(One("SELECT COUNT(*) FROM Person WHERE bCancellation<>0 AND nID=" + id), "1");
    EXPECT_EQ(leftCell, "已离职");
}
