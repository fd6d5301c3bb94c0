// The charges as a hostel office uses them in the running program: certificates made for the
// month's stays on the make-certificates page, one resident billed on the bills page, and
// the certificates found collected.
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "charges/lists/LevyxAcceptDlg_CC.h"
#include "charges/lists/MakeLevyxCertDlg_CC.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "shell/tests/ProgramRun.h"

#include <QTimer>

namespace {

class ChargesRun : public Program {
protected:
    // Setting the text alone chooses no record; QueryOnly runs the lookup for it.
    static void Choose(CHostivaQueryEdit& edit, const QString& text) {
        edit.setText(text);
        edit.QueryOnly();
    }
};

} // namespace

// The steps run in turn inside the program, alternating between the main window and the modal
// dialog the step before has asked for. Values are gathered in locals and compared after Run has
// returned, when the windows are no longer needed.
TEST_F(ChargesRun, CertificatesMadeForTheMonthAreCollectedOnAResidentsBill) {
    int listedBefore = 0, listedAfter = 0, doneRows = 0, bills = 0;
    QString billTotal;
    EXPECT_FALSE(Run({
        Login(),
        OnMain([&](CHostivaDlg& main) {
            auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
            QTest::mouseClick(nav->EntryButton(702), Qt::LeftButton);
            auto* page = dynamic_cast<CMakeLevyxCertDlg_CC*>(main.PageOf(1));
            // Without the page the step still counts as done; listedBefore then stays 0 and fails
            // its check at the end.
            if (!page)
                return true;
            Choose(page->m_editItem, "住宿费");
            CCorvaneGrid& grid = page->m_pagePending.m_grid;
            // Row 0 is the header, so the number of stays is one less than the rows.
            listedBefore = grid.GetRows() - 1;
            // Every stay of the month gets its certificate.
            for (int row = 1; row < grid.GetRows(); ++row)
                grid.SetRowSelect(row);
            // The click is put off so that this step can finish before the modal dialog opens; the
            // next step handles that dialog.
            ClickToolbarItemLater(page->m_wndToolbar, CMakeLevyxCertDlg_CC::kMakeItem);
            return true;
        }),
        OnModal<CLevyxCertBatchAddDlg_CCA>([](CLevyxCertBatchAddDlg_CCA& dialog) {
            QTest::keyClicks(dialog.GetDlgItem(CLevyxCertBatchAddDlg_CCA::IDC_MONEY), "600");
            ClickToolbarItem(dialog.m_wndToolbar, 7);
        }),
        OnMain([&](CHostivaDlg& main) {
            auto* page = dynamic_cast<CMakeLevyxCertDlg_CC*>(main.PageOf(1));
            listedAfter = page->m_pagePending.m_grid.GetRows() - 1;
            // The second tab lists finished certificates, so the pending count has to be read from
            // the first page and the done count from this one.
            page->m_tab.SetCurSel(1);
            doneRows = page->m_pageDone.m_grid.GetRows() - 1;
            auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
            QTest::mouseClick(nav->EntryButton(703), Qt::LeftButton);
            // This is the page pointer; the counter of the same name outside is filled in the last
            // step.
            auto* bills = dynamic_cast<CLevyxAcceptDlg_CC*>(main.PageOf(2));
            if (bills)
                ClickToolbarItemLater(bills->m_wndToolbar, 1);
            return true;
        }),
        OnModal<CLevyxAcceptAeDlg_CCA>([](CLevyxAcceptAeDlg_CCA& editor) {
            Choose(editor.PersonEdit(), "2005001");
            Choose(editor.RoomEdit(), "A101");
            ClickToolbarItem(editor.m_wndToolbar, 7);
        }),
        OnMain([&](CHostivaDlg& main) {
            auto* page = dynamic_cast<CLevyxAcceptDlg_CC*>(main.PageOf(2));
            if (page) {
                // One bill gives two rows with the header, hence 1; its total stands in the first
                // data row.
                bills = page->m_grid.GetRows() - 1;
                billTotal = page->m_grid.GetCellValue(1, 5);
            }
            // Leaves the program through its exit action, so that Run can return.
            main.Action(platform::IDCANCEL)->trigger();
            return true;
        }),
    }));
    EXPECT_TRUE(messages_.empty()) << Texts().join('\n').toStdString();
    EXPECT_GT(listedBefore, 10);
    EXPECT_EQ(listedAfter, 0);
    // What left the pending list must turn up in the done list, row for row.
    EXPECT_EQ(doneRows, listedBefore);
    EXPECT_EQ(bills, 1);
    EXPECT_EQ(billTotal, "600.00");
    // All certificates exist, but the bill collected one resident's alone; the query after it ties
    // that certificate to stay 1.
    EXPECT_EQ(One("SELECT COUNT(*) FROM LevyxCert WHERE bAcceptFinish<>0"), "1");
    EXPECT_EQ(One("SELECT LevyxCert.nInOutID FROM LevyxCert, LevyxDet WHERE "
                  "LevyxDet.nCertID=LevyxCert.nID"),
              "1");
    EXPECT_EQ(One("SELECT COUNT(*) FROM LevyxCert"), QString::number(listedBefore));
}
