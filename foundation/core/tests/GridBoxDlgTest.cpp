// The table viewer: what the caller fills shows in the grid when the dialog opens.
#include "foundation/core/GridBoxDlg.h"

#include "platform/MessageBox.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The caller fills the dialog before DoModal, and a timer callback inspects the grid from within
// the modal loop. A second dialog is dismissed by reject, to tell IDCANCEL from the IDOK of the
// close button.
TEST(GridBoxDlgTest, ShowsTheHeaderAndItemsFilledBeforeItOpens) {
    CGridBoxDlg dlg;
    dlg.SetCols(3);
    dlg.SetColText(0, QStringLiteral("编号"));
    dlg.SetColText(1, QStringLiteral("名称"));
    dlg.SetColWidth(1, 150);
    EXPECT_EQ(dlg.AddItem(), 0);
    EXPECT_EQ(dlg.AddItem(), 1);
    EXPECT_EQ(dlg.AddItem(), 2);
    EXPECT_EQ(dlg.GetItemCount(), 3);
    dlg.SetItemText(0, 1, QStringLiteral("一号楼"));
    // The header takes grid row 0, so item n shows in row n + 1: item 2, column 0 is read back
    // below as cell (3, 0).
    dlg.SetItemText(2, 0, QStringLiteral("C"));

    bool checked = false;
    // Queued before DoModal, because that call does not return until the dialog closes; the
    // callback fires once its loop runs.
    QTimer::singleShot(0, &dlg, [&] {
        CCorvaneGrid& grid = dlg.m_grid;
        EXPECT_EQ(grid.GetRows(), 4);
        EXPECT_EQ(grid.GetCols(), 3);
        EXPECT_EQ(grid.GetFixRows(), 1);
        EXPECT_EQ(grid.GetFixCols(), 0);
        EXPECT_FALSE(grid.IsAllowEdit());
        EXPECT_EQ(grid.GetCellValue(0, 1), QStringLiteral("名称"));
        EXPECT_EQ(grid.GetCellValue(1, 1), QStringLiteral("一号楼"));
        EXPECT_EQ(grid.GetCellValue(3, 0), QStringLiteral("C"));
        EXPECT_EQ(grid.GetCellValue(2, 2), QString());
        EXPECT_EQ(grid.GetColWidth(1), 150);
        // Column 2 was given neither text nor width, so it keeps the default.
        EXPECT_EQ(grid.GetColWidth(2), BGridEngine::kDefaultColWidth);
        // Filling once open leaves the grid as it is.
        dlg.SetItemText(0, 1, QStringLiteral("改"));
        EXPECT_EQ(grid.GetCellValue(1, 1), QStringLiteral("一号楼"));
        EXPECT_FALSE(dlg.GetDlgItem(2)->isVisible());
        // Set just before the click that ends the loop, so the check after DoModal proves that the
        // callback ran to its end.
        checked = true;
        qobject_cast<QPushButton*>(dlg.GetDlgItem(1))->click(); // "关闭"
    });
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_TRUE(checked);

    CGridBoxDlg escaped;
    QTimer::singleShot(0, &escaped, [&] { escaped.reject(); });
    EXPECT_EQ(escaped.DoModal(), platform::IDCANCEL);
}
