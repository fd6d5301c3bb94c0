/*
 * Runs the print dialog against a small grid built by Fill and checks what it laid out, wrote to
 * PDF and previewed. The layout tests read the result back through PrintedGrid, which digs the
 * grid object out of the first page. The file tests install a save-file presenter that answers for
 * the user, so no file dialog opens, and then count the pages of the PDF. CreateGridPrint has to
 * succeed before pages, paper or printed cells can be asked for.
 */
#include "controls/grid/CorvaneGrid.h"
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintCtrl.h"
#include "controls/print/PrintPage.h"
#include "controls/print/tests/PdfPages.h"
#include "controls/print/tests/PrintFixture.h"
#include "outside/print/PrintDlg_Pri.h"
#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using VQPrint::CGridACPtObj;

namespace {

// A list page's grid: a fixed header row and a fixed, empty 20-pixel first column.
class PrintDlg : public printtest::PrintFixture {
protected:
    // Builds the grid with rows data rows below the header; a widePixels of 0 means 100 pixels a
    // column. Row 6 holds "A6" and 6 % 4 = 2. The third text column gets a header but no cell
    // texts, so it also shows that a header alone is enough for a column to be printed.
    void Fill(int rows, int widePixels = 0) {
        grid.CreateData();
        grid.SetCols(4);
        grid.SetRows(rows + 1);
        grid.SetFixRows(1);
        grid.SetFixCols(1);
        grid.SetColWidth(0, 20);
        const QStringList header{QString(), "房间号", "床位数", "备注"};
        for (int c = 1; c < 4; ++c) {
            grid.SetColWidth(c, static_cast<short>(widePixels ? widePixels : 100));
            grid.SetCellValue(0, c, header[c]);
        }
        for (int r = 1; r <= rows; ++r) {
            grid.SetCellValue(r, 1, QStringLiteral("A%1").arg(r));
            grid.SetCellValue(r, 2, QString::number(r % 4));
        }
    }
    // Returns the grid object behind the first grid slice on page 0, or null when that page has
    // none. The dynamic_cast passes over other items such as the title. There must be at least one
    // page, since at(0) does not allow an empty list.
    CGridACPtObj* PrintedGrid(CPrintDlg_Pri& dlg) {
        for (const auto& item : dlg.GetPrintCtrl()->GetPageList().at(0)->GetItems())
            if (auto* slice = dynamic_cast<VQPrint::CGridPageItem*>(item.get()))
                return static_cast<CGridACPtObj*>(slice->GetObject());
        return nullptr;
    }
    void TearDown() override {
        // The presenter is shared by the whole process and the lambdas of the tests capture their
        // locals by reference, so it must not outlive the test.
        platform::SetSaveFilePresenter({});
        PrintFixture::TearDown();
    }
    // Declared before the grid, so that it exists when the grid is given its address and is
    // destroyed after it.
    QWidget parent;
    CCorvaneGrid grid{&parent};
};

TEST_F(PrintDlg, GridColumnsWithTextAndItsRowsArePrintedUnderTheHeader) {
    Fill(3);
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("房间资料"), false, "", ""));
    CGridACPtObj* printed = PrintedGrid(dlg);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->GetCols(), 3); // the empty fixed column is left out
    // Table 3 holds the header rows and table 0 the body, each counting its rows from 0.
    EXPECT_EQ(printed->GetRows(3), 1);
    EXPECT_EQ(printed->GetCellText(3, 0, 0), QStringLiteral("房间号"));
    EXPECT_EQ(printed->GetCellText(3, 0, 2), QStringLiteral("备注"));
    EXPECT_EQ(printed->GetCellFont(3, 0, 0).lfWeight, 700);
    EXPECT_EQ(printed->GetRows(0), 3);
    EXPECT_EQ(printed->GetCellText(0, 2, 0), QStringLiteral("A3"));
    EXPECT_EQ(printed->GetCellText(0, 2, 1), QStringLiteral("3"));
    // 100 pixels at 96 to the inch are 26458 micrometres.
    EXPECT_EQ(printed->GetColMicWidth(0), VQPrint::Round(100 * 25400.0 / 96)); // screen pixels
}

TEST_F(PrintDlg, EveryCellPrintsWithTheAlignmentItHasOnTheScreen) {
    Fill(3);
    // 房间号 centred (the default), 床位数 right, 备注 left; one cell of each kind differs.
    grid.SetColAlignment(2, 2);
    grid.SetColAlignment(3, 1);
    grid.SetCellHorAlignment(2, 1, 1);
    grid.SetCellHorAlignment(3, 3, 2);
    grid.SetCellHorAlignment(0, 3, 0);
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("房间资料"), false, "", ""));
    CGridACPtObj* printed = PrintedGrid(dlg);
    ASSERT_NE(printed, nullptr);
    const int columns[] = {1, 2, 3}; // grid column of each printed column
    for (int r = 0; r < grid.GetRows(); ++r) {
        // Grid row 0 is row 0 of the header table; grid row r is row r - 1 of the body, so grid
        // row 3 is compared with body row 2.
        const short table = r == 0 ? 3 : 0;
        const int row = r == 0 ? 0 : r - 1;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(printed->GetCellHorzAlignment(table, row, c),
                      grid.GetCellHorAlignment(r, columns[c]))
                << "row " << r << " column " << columns[c];
    }
    EXPECT_EQ(printed->GetCellHorzAlignment(0, 0, 2), 1); // a 备注 cell: left, as on screen
}

TEST_F(PrintDlg, GridWiderThanThePaperIsScaledIntoItsMargins) {
    Fill(2, 600);
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("宽"), false, "", ""));
    CGridACPtObj* printed = PrintedGrid(dlg);
    ASSERT_NE(printed, nullptr);
    // Three columns of 600 pixels would take 476250 micrometres, but A4 less two margins of 15000
    // leaves 180000. The two checks allow 100 either way, so the grid must fill the width and not
    // merely fit.
    EXPECT_LE(printed->GetGridMicWidth(), 210000 - 2 * 15000 + 100);
    EXPECT_GT(printed->GetGridMicWidth(), 210000 - 2 * 15000 - 100);
}

TEST_F(PrintDlg, LandscapeTurnsThePaper) {
    Fill(1);
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("横"), true, "左", "右"));
    // The paper size is in hundredths of a millimetre, unlike the grid widths: A4 lying on its
    // side.
    EXPECT_EQ(dlg.GetPrintCtrl()->GetPaperSize(), QSize(29700, 21000));
}

TEST_F(PrintDlg, PdfHoldsEveryPageAndTheFileNameGetsItsSuffix) {
    Fill(150);
    QTemporaryDir dir;
    QString asked;
    platform::SetSaveFilePresenter([&](const platform::SaveFileRequest& r) {
        // Keeps the name the dialog proposed, which is the title with its suffix. The answer
        // "rooms" has no suffix, so finding rooms.pdf below proves that the dialog added it.
        asked = r.proposed;
        return dir.filePath(QStringLiteral("rooms"));
    });
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("房间资料"), false, "", ""));
    const int pages = dlg.GetPrintCtrl()->GetPages();
    EXPECT_GE(pages, 3);
    dlg.OnPdf();
    EXPECT_EQ(asked, QStringLiteral("房间资料.pdf"));
    EXPECT_EQ(printtest::PdfPageCount(dir.filePath(QStringLiteral("rooms.pdf"))), pages);
    // Printing without a system printer goes to a PDF file as well.
    platform::SetSaveFilePresenter(
        [&](const platform::SaveFileRequest&) { return dir.filePath(QStringLiteral("b.pdf")); });
    dlg.OnPrint();
    EXPECT_EQ(printtest::PdfPageCount(dir.filePath(QStringLiteral("b.pdf"))), pages);
}

TEST_F(PrintDlg, CancelledFileChoiceWritesNothing) {
    Fill(2);
    QTemporaryDir dir;
    platform::SetSaveFilePresenter([](const platform::SaveFileRequest&) { return QString(); });
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("t"), false, "", ""));
    dlg.OnPdf();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintDlg, PagingMovesThroughThePreviewAndModalEndsWithCancel) {
    Fill(150);
    CPrintDlg_Pri dlg;
    ASSERT_TRUE(dlg.CreateGridPrint(&grid, QStringLiteral("t"), false, "", ""));
    dlg.show();
    // Lets the show and resize events run first, since the zoom rate is fitted to the window's
    // real size.
    QApplication::processEvents();
    EXPECT_EQ(dlg.CurrentPage(), 0);
    EXPECT_GT(dlg.GetPrintCtrl()->GetFactRate(), 40); // fitted to the shown window
    dlg.OnNextPage();
    EXPECT_EQ(dlg.CurrentPage(), 1);
    dlg.OnNextPage();
    dlg.OnPrevPage();
    EXPECT_EQ(dlg.CurrentPage(), 1);
    dlg.hide();
    // Queued, so it runs inside the modal loop that DoModal starts. QDialog itself would report 0
    // for a rejection; DoModal turns that into 2.
    QTimer::singleShot(0, &dlg, &QDialog::reject);
    EXPECT_EQ(dlg.DoModal(), 2);
}

TEST_F(PrintDlg, NoGridNothingToPrint) {
    CPrintDlg_Pri dlg;
    EXPECT_FALSE(dlg.CreateGridPrint(nullptr, QStringLiteral("t"), false, "", ""));
}

} // namespace
