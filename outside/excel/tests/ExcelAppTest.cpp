#include "outside/excel/ExcelApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The directory macro must be a string literal, since it is joined with the slash at compile time.
QString Workbook(const char* name) {
    return QStringLiteral(HOSTIVA_WORKBOOKS_DIR "/") + QString::fromUtf8(name);
}

// First row, first column, last row, last column.
std::array<int, 4> UsedCells(const BExcelApp& excel) {
    std::array<int, 4> used{};
    excel.GetUsedCells(used[0], used[1], used[2], used[3]);
    return used;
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
    for (const Case& c : {
             Case{1, 1, "人员名单"},           // merged header, its first cell
             Case{1, 2, ""},                   // inside the merged block
             Case{2, 1, "42"},                 // an integer, no ".0"
             Case{3, 1, "3.25"},               //
             Case{4, 1, "-7"},                 //
             Case{5, 1, "1234567.5"},          // General: no thousands separator
             Case{6, 1, "2024-03-05"},         // a date
             Case{7, 1, "330106198503168793"}, // identity number typed as text
             Case{8, 1, "13620476859"},        // telephone typed as a number
             Case{9, 1, "3.30106E+17"},        // 18 digits typed as a number: as General shows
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
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(m_excel.GetCellText(c.row, c.col).toStdString(), c.text);
    }
}

// Workbooks written by a spreadsheet program (ssconvert, from .xlsx files with number formats
// and formulas) and by xlwt in both date systems: each cell as the spreadsheet shows it.
TEST(ExcelApp, CellTextsAreWhatTheSpreadsheetShows) {
    struct Case {
        const char* file;
        int row, col;
        const char* text;
    };
    const Case cases[] = {
        {"formats.xls", 1, 1, "00123"},      // 00000: zeros in front
        {"formats.xls", 2, 1, "3.50"},       // 0.00
        {"formats.xls", 3, 1, "97.4%"},      // 0.0%
        {"formats.xls", 4, 1, "1,234.50"},   // #,##0.00
        {"formats.xls", 5, 1, "2.00E+05"},   // 0.00E+00
        {"formats.xls", 6, 1, "10:30"},      // hh:mm
        {"formats.xls", 7, 1, "2024-03-05"}, // yyyy-mm-dd
        {"formats.xls", 8, 1, "3/5/24"},     // m/d/yy
        {"formats.xls", 9, 1, "2024-03-05 14:05:09"},
        {"formats.xls", 10, 1, "2:05 PM"},     // built-in h:mm AM/PM
        {"formats.xls", 11, 1, "36:00:00"},    // built-in [h]:mm:ss
        {"formats.xls", 12, 1, "(1,234.50)"},  // the section for negatives
        {"formats.xls", 13, 1, "零"},          // the section for zero
        {"formats.xls", 14, 1, "1,234.50 €"},  // a currency of another locale
        {"formats.xls", 15, 1, "¥1,234.56"},   //
        {"formats.xls", 16, 1, "Name: text"},  // the text section
        {"formats.xls", 17, 1, "  带空格  "},  // text as typed
        {"formats.xls", 18, 1, "0.3"},         // General: 0.1+0.2
        {"formats.xls", 19, 1, "1.23457E+11"}, // General: twelve digits
        {"formats.xls", 20, 1, "1 1/2"},       // built-in # ?/?
        {"formats.xls", 21, 1, "12,346"},      // built-in #,##0
        {"formats.xls", 22, 1, "5 kg"},        // literal text
        {"formats.xls", 23, 1, "Tuesday, March 5, 2024"},
        {"formats.xls", 24, 1, "50%"},   // built-in 0%
        {"formats.xls", 25, 1, "1,235"}, // #,##0, in thousands
        {"formats.xls", 26, 1, "2.68"},  // 2.675 rounded as kept, not as the double lies
        {"formats.xls", 27, 1, "0.00"},  // -0.001: no minus on a zero shown
        {"formats.xls", 28, 1, "2024年3月5日"},
        {"formats.xls", 29, 1, "星期二"},  // aaaa
        {"formats.xls", 30, 1, "42"},      // a number in the text format
        {"formats.xls", 31, 1, "TRUE"},    //
        {"formats.xls", 1, 2, "124"},      // =A1+1
        {"formats.xls", 2, 2, "T123"},     // =CONCATENATE("T",TEXT(A1,"000"))
        {"formats.xls", 3, 2, "7"},        // =A2*2
        {"formats.xls", 4, 2, "TRUE"},     // =A1>5
        {"formats.xls", 5, 2, "#DIV/0!"},  // =1/0
        {"formats.xls", 6, 2, ""},         // =""
        {"formats.xls", 7, 2, "1,234.50"}, // =A4 in #,##0.00
        {"formats.xls", 8, 2, "2024-03-05"},
        {"formats.xls", 9, 2, "0.333333333"}, // =1/3 in General
        {"formats.xls", 10, 2, "xxx中文"},
        {"dates1900.xls", 1, 1, "2024-03-05"},
        {"dates1900.xls", 2, 1, "2024/3/5 10:30"},
        {"dates1900.xls", 3, 1, "5-Mar-24"},
        {"dates1900.xls", 4, 1, "10:30"},      // 10:30:59: minutes are not rounded up
        {"dates1900.xls", 5, 1, "10:31:00"},   // 10:30:59.6: seconds are
        {"dates1900.xls", 6, 1, "30:05.25"},   // mm:ss.00
        {"dates1900.xls", 7, 1, "1900-01-00"}, // serial 0
        {"dates1900.xls", 8, 1, "1900-02-28"},
        {"dates1900.xls", 9, 1, "1900-02-29"}, // the day the 1900 system counts that never was
        {"dates1900.xls", 10, 1, "1900-03-01"},
        {"dates1900.xls", 11, 1, "97.4%"},
        {"dates1900.xls", 12, 1, "¥1,234.50"},
        {"dates1900.xls", 13, 1, "¥-1,234.50"},
        {"dates1900.xls", 14, 1, "2024-03-05"}, // serial 45356
        {"dates1904.xls", 1, 1, "2024-03-05"},
        {"dates1904.xls", 2, 1, "2024/3/5 10:30"},
        {"dates1904.xls", 4, 1, "10:30"},
        {"dates1904.xls", 7, 1, "1904-01-01"}, // serial 0
        {"dates1904.xls", 9, 1, "1904-03-01"},
        {"dates1904.xls", 14, 1, "2028-03-06"}, // serial 45356
    };
    QString open;
    BExcelApp excel;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.row << "," << c.col);
        if (open != c.file) {
            open = c.file;
            ASSERT_TRUE(excel.Open(Workbook(c.file))) << excel.GetLastError().toStdString();
        }
        EXPECT_EQ(excel.GetCellText(c.row, c.col).toStdString(), c.text);
    }
}

// Other writers lay a BIFF8 workbook out in ways of their own: its stream under the older
// name, big sectors, a sheet without its DIMENSION record or with a wrong one, a sheet record
// pointing elsewhere, a first BOF without its version, shared texts broken across CONTINUE
// records, a chart's substream inside the sheet. Each reads the same cells.
TEST(ExcelApp, EveryLayoutOfABiff8WorkbookReadsTheSameCells) {
    const QStringList texts = {"代码",   "姓名",  "Hausnummer: 中山路88号", "A001", "Müller", "",
                               "学生处", "Größe", "张三 Zhang San"};
    for (const char* file : {"layout_plain.xls", "layout_split_texts.xls", "layout_book_stream.xls",
                             "layout_big_sectors.xls", "layout_no_dimension.xls",
                             "layout_zero_dimension.xls", "layout_short_dimension.xls",
                             "layout_biff5_dimension.xls", "layout_wrong_sheet_offset.xls",
                             "layout_unversioned_bof.xls", "layout_chart_inside.xls"}) {
        SCOPED_TRACE(file);
        BExcelApp excel;
        ASSERT_TRUE(excel.Open(Workbook(file))) << excel.GetLastError().toStdString();
        EXPECT_EQ(UsedCells(excel), (std::array{1, 1, 9, 2}));
        for (int r = 0; r < texts.size(); ++r)
            EXPECT_EQ(excel.GetCellText(r + 1, 1), texts[r]) << "row " << r + 1;
        EXPECT_EQ(excel.GetCellText(1, 2), "42");
        EXPECT_EQ(excel.GetCellText(2, 2), "3.25");
        EXPECT_EQ(excel.GetCellText(3, 2), "2024-03-05");
    }
}

TEST_F(ExcelAppCells, UsedRangeAlignmentsAndWidths) {
    EXPECT_EQ(UsedCells(m_excel), (std::array{1, 1, 14, 4}));

    EXPECT_EQ(m_excel.GetCellHorzAlign(11, 1), excel::kAlignRight);
    EXPECT_EQ(m_excel.GetCellHorzAlign(12, 1), excel::kAlignLeft);
    EXPECT_EQ(m_excel.GetCellHorzAlign(1, 1), excel::kAlignCenter);
    EXPECT_EQ(m_excel.GetCellHorzAlign(3, 3), excel::kAlignRight);
    EXPECT_EQ(m_excel.GetCellHorzAlign(2, 1), excel::kAlignGeneral);
    EXPECT_EQ(m_excel.GetCellHorzAlign(30, 30), excel::kAlignGeneral);

    // 20 characters with their padding as written; the user sees them without
    EXPECT_NEAR(m_excel.GetColWidth(1), 19.29, 0.005);
    EXPECT_EQ(m_excel.GetColWidth(2), BExcelApp::kStandardColWidth);
    EXPECT_EQ(m_excel.GetColWidth(3), 0); // hidden
}

TEST(ExcelApp, FilesThatAreNoReadableWorkbookFailToOpenWithTheirReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"missing.xls", "文件不存在或无法读取"},
                          Case{"notbook.xls", "不是Excel 97-2003工作簿(.xls)"},
                          Case{"renamed.xls", "不是Excel 97-2003工作簿(.xls)"},
                          Case{"biff5.xls", "不是Excel 97-2003工作簿(.xls)"},
                          Case{"biff4.xls", "不是Excel 97-2003工作簿(.xls)"},
                          Case{"", "不是文件，而是一个文件夹"}, // the workbooks' folder
                          Case{"damaged.xls", "文件已损坏"}, Case{"encrypted.xls", "文件已加密"}}) {
        SCOPED_TRACE(c.file);
        BExcelApp excel;
        ASSERT_TRUE(excel.Create());
        EXPECT_FALSE(excel.Open(Workbook(c.file)));
        EXPECT_EQ(excel.GetLastError().toStdString(), c.reason);
        EXPECT_EQ(UsedCells(excel), (std::array{1, 1, 1, 1}));
        EXPECT_EQ(excel.GetCellText(1, 1), "");
    }
}

// A FIFO named like a workbook would block whoever opens it for reading until a writer
// comes: the reader refuses it at once.
TEST(ExcelApp, AFifoNamedLikeAWorkbookIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("人员.xls")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    auto opened = std::async(std::launch::async, [&] {
        BExcelApp excel;
        const bool ok = excel.Open(QFile::decodeName(fifo));
        return std::make_pair(ok, excel.GetLastError());
    });
    if (opened.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waits on the FIFO";
        // A writer lets the blocked open return, so that the test ends.
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
    }
    const auto [ok, error] = opened.get();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.toStdString(), "不是文件，而是一个命名管道");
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

// Workbooks of xlwt, of ssconvert (number formats, formulas and their texts) and with texts
// broken across CONTINUE records.
class DamagedCopies : public testing::TestWithParam<const char*> {};

TEST_P(DamagedCopies, OpenOrFailWithoutHarm) {
    QFile source(Workbook(GetParam()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray sound = source.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.xls"));
    auto tryOpen = [&](const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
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
    for (qsizetype length = 0; length < sound.size(); length += 97)
        tryOpen(sound.left(length));
    // Bytes of the header, the allocation tables, the directory and the records overwritten.
    for (qsizetype at = 0; at < sound.size(); at += 61) {
        QByteArray bytes = sound;
        bytes[at] = static_cast<char>(~bytes[at]);
        if (at + 1 < bytes.size())
            bytes[at + 1] = static_cast<char>(0xFF);
        tryOpen(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(ExcelApp, DamagedCopies,
                         testing::Values("persons20.xls", "formats.xls", "layout_split_texts.xls"));
