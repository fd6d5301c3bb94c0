/*
 * Prints a grid with page texts to a PDF file and checks that the file has as many pages as the
 * preview.
 */
#include "controls/print/GridPrintObject.h"
#include "controls/print/tests/PdfPages.h"
#include "controls/print/tests/PrintFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VQPrint;

class PdfOutput : public printtest::PrintFixture {};

TEST_F(PdfOutput, PrintedGridHasOnePdfPagePerPreviewPage) {
    CPrintCtrl ctrl;
    ctrl.AddSingleTextPtObj(0, 1000, QStringLiteral("房间资料"), 0, 4);
    ctrl.AddFormatTextPtObj(0, 1000, QStringLiteral("第%P页 共%A页"), 0, 5);
    CGridACPtObj* grid = ctrl.AddGrid(0, 2000, 1500, 1500, 0);
    grid->SetCols(3);
    grid->SetRows(1, 3);
    grid->SetRows(130, 0);
    for (int r = 0; r < 130; ++r)
        grid->SetCellValue(r, 0, QString::number(r), 0);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    const int pages = ctrl.GetPages();
    // The first page has 297000 - 20000 - 15000 - 6020 = 255980 for rows of 6010, later ones start
    // at the 15000 margin and have 260980. So 42 + 43 + 43 rows leave 2 for a fourth page.
    EXPECT_EQ(pages, 4); // below a one-row head: 42 rows on the first page, 43 on later ones

    // The directory is deleted with this object, so it has to outlive the page count below.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.pdf"));
    ctrl.GetPrinter()->setOutputFileName(path);
    ctrl.Print();
    EXPECT_EQ(printtest::PdfPageCount(path), pages);
}
