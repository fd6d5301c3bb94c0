/*
 * Tests BExcelApp against sample workbooks on disk: what it reads from a good one, which reason it
 * gives for each unreadable one, and how it behaves when reopened. The fixture opens cells.xls
 * afresh for each of its tests, while the others create their own reader. The last test makes
 * damaged copies of a good workbook in a temporary directory and reads whatever still opens.
 * Expected positions count from 1, and expected texts are compared as UTF-8.
 */
#include "outside/excel/ExcelApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The directory macro must be a string literal, since it is joined with the slash at compile time.
QString Workbook(const char* name) {
    return QStringLiteral(HOSTIVA_WORKBOOKS_DIR "/") + QString::fromUtf8(name);
}

class ExcelAppCells : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the bodies may rely on an open
    // workbook.
    void SetUp() override {
        ASSERT_TRUE(m_excel.Create());
        ASSERT_TRUE(m_excel.Open(Workbook("cells.xls"))) << m_excel.GetLastError().toStdString();
    }
    BExcelApp m_excel;
};

} // namespace

TEST_F(ExcelAppCells, CellTextsReadAsAUserSeesThem) {
    struct Case {
        int row, col;
        const char* text;
    };
    // The numbers cover the separate ways of NumberText: 42 and the telephone number are whole and
    // below 1e15, 3.25 and 0.1 lose their trailing zeros, and the 18-digit number is rounded to 15
    // digits. Row 40 and column 40 exceed the sheet, row 0 and column 0 fall below the first cell;
    // both must give an empty text.
    for (const Case& c : {
             Case{1, 1, "人员名单"},           // merged header, its first cell
             Case{1, 2, ""},                   // inside the merged block
             Case{2, 1, "42"},                 // an integer, no ".0"
             Case{3, 1, "3.25"},               //
             Case{4, 1, "-7"},                 //
             Case{5, 1, "1234567.5"},          // no thousands separator, no exponent
             Case{6, 1, "2024-03-05"},         // a date
             Case{7, 1, "330106198503168793"}, // identity number typed as text
             Case{8, 1, "13620476859"},        // telephone typed as a number
             Case{9, 1, "330106198503169000"}, // 18 digits typed as a number: 15 kept
             Case{10, 1, "学生处"},            //
             Case{13, 1, "0.1"},               // no binary noise
             Case{14, 1, "  带空格  "},        // blanks as typed
             Case{2, 2, "甲"},
             Case{2, 3, ""}, // an empty cell between two texts
             Case{2, 4, "丙"},
             Case{3, 3, "5"}, //
             Case{40, 1, ""},
             Case{1, 40, ""}, // outside the sheet
             Case{0, 1, ""},
             Case{1, 0, ""}, //
         }) {
        // Names the cell in a failure message, as all cases share one expectation.
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(m_excel.GetCellText(c.row, c.col).toStdString(), c.text);
    }
}

TEST_F(ExcelAppCells, UsedRangeAlignmentsAndWidths) {
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    // The variables start at 0, which is no valid result, so a call that left them untouched would
    // fail the checks.
    m_excel.GetUsedCells(firstRow, firstCol, lastRow, lastCol);
    EXPECT_EQ(firstRow, 1);
    EXPECT_EQ(firstCol, 1);
    EXPECT_EQ(lastRow, 14);
    EXPECT_EQ(lastCol, 4);

    EXPECT_EQ(m_excel.GetCellHorzAlign(11, 1), excel::kAlignRight);
    EXPECT_EQ(m_excel.GetCellHorzAlign(12, 1), excel::kAlignLeft);
    EXPECT_EQ(m_excel.GetCellHorzAlign(1, 1), excel::kAlignCenter);
    EXPECT_EQ(m_excel.GetCellHorzAlign(3, 3), excel::kAlignRight);
    // Holds the number 42 without an alignment of its own: the result is the general constant, not
    // the right side on which a spreadsheet shows numbers.
    EXPECT_EQ(m_excel.GetCellHorzAlign(2, 1), excel::kAlignGeneral);
    // Lies outside the used range, where no format is stored and the lookup falls back to general.
    EXPECT_EQ(m_excel.GetCellHorzAlign(30, 30), excel::kAlignGeneral);

    // 20 characters with their padding as written; the user sees them without
    EXPECT_NEAR(m_excel.GetColWidth(1), 19.29, 0.005);
    // The sheet gives this column no width of its own.
    EXPECT_EQ(m_excel.GetColWidth(2), BExcelApp::kStandardColWidth);
    EXPECT_EQ(m_excel.GetColWidth(3), 0); // hidden
}

TEST(ExcelApp, FilesThatAreNoReadableWorkbookFailToOpenWithTheirReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // The files stop Open at different steps; an encrypted one gets as far as the layout and is
    // told apart only by its flag.
    for (const Case& c : {Case{"missing.xls", "文件不存在或无法读取"},
                          Case{"notbook.xls", "不是Excel 97-2003工作簿(.xls)"},
                          Case{"renamed.xls", "不是Excel 97-2003工作簿(.xls)"},
                          Case{"damaged.xls", "文件已损坏"}, Case{"encrypted.xls", "文件已加密"}}) {
        SCOPED_TRACE(c.file);
        BExcelApp excel;
        ASSERT_TRUE(excel.Create());
        EXPECT_FALSE(excel.Open(Workbook(c.file)));
        EXPECT_EQ(excel.GetLastError().toStdString(), c.reason);
        // After a failure the used range must shrink to the single cell 1,1 and its text must be
        // empty, as if nothing had been opened.
        int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
        excel.GetUsedCells(firstRow, firstCol, lastRow, lastCol);
        EXPECT_EQ(lastRow, 1);
        EXPECT_EQ(excel.GetCellText(1, 1), "");
    }
}

TEST(ExcelApp, AFailedOpenClosesTheWorkbookOpenedBefore) {
    BExcelApp excel;
    ASSERT_TRUE(excel.Open(Workbook("small.xls")));
    EXPECT_EQ(excel.GetCellText(2, 2), "单人");
    // The damaged file must also take away small.xls, whose cell 2,2 was readable just before. The
    // same object must then open another workbook.
    EXPECT_FALSE(excel.Open(Workbook("damaged.xls")));
    EXPECT_EQ(excel.GetCellText(2, 2), "");
    ASSERT_TRUE(excel.Open(Workbook("persons20.xls")));
    EXPECT_EQ(excel.GetCellText(21, 1), "P00020");
    // All 18 digits come back, so this cell holds text; as a number it would end in 000 after
    // rounding to 15 digits.
    EXPECT_EQ(excel.GetCellText(21, 8), "330106199000000020");
    excel.Quit();
    EXPECT_EQ(excel.GetCellText(21, 1), "");
}

TEST(ExcelApp, DamagedCopiesOfAWorkbookOpenOrFailWithoutHarm) {
    QFile source(Workbook("persons20.xls"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray sound = source.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.xls"));
    // Opening may succeed or fail, as some damage touches nothing that is read. A failure must
    // carry a reason, and a success must survive reading its whole used range. The lambda returns
    // nothing because ASSERT_TRUE leaves it with a plain return.
    auto tryOpen = [&](const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Closed before opening, so that the reader finds all bytes on disk.
        out.close();
        BExcelApp excel;
        if (!excel.Open(path)) {
            EXPECT_FALSE(excel.GetLastError().isEmpty());
            return;
        }
        int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
        excel.GetUsedCells(firstRow, firstCol, lastRow, lastCol);
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstCol; c <= lastCol; ++c) {
                (void)excel.GetCellText(r, c);
                (void)excel.GetCellHorzAlign(r, c);
            }
    };
    // Truncated copies start at length 0 and grow by 97 bytes, so the cuts fall at varying places
    // inside sectors and records.
    for (qsizetype length = 0; length < sound.size(); length += 97)
        tryOpen(sound.left(length));
    // Bytes of the header, the allocation tables, the directory and the records overwritten.
    for (qsizetype at = 0; at < sound.size(); at += 61) {
        // Starts from the sound bytes each time, so a copy has one damaged spot and the damage
        // does not add up.
        QByteArray bytes = sound;
        // Inverting guarantees that the byte changes; the 0xFF after it tends to make lengths and
        // sector numbers far too large.
        bytes[at] = static_cast<char>(~bytes[at]);
        if (at + 1 < bytes.size())
            bytes[at + 1] = static_cast<char>(0xFF);
        tryOpen(bytes);
    }
}
