/*
 * These tests run the export against files in a temporary directory and read the result back
 * through the xlsxtest reader. The fixture fills a small grid and replaces the save-file and
 * message dialogs with presenters, so no test waits for a user. A dialog test calls Answer to fix
 * the chosen path, exports, then checks the file, the proposed name and the recorded messages. The
 * last two tests skip the dialogs and call WriteWorkbook and SheetName directly.
 */
#include "outside/export/ExportExcel.h"
#include "controls/grid/CorvaneGrid.h"
#include "outside/export/tests/XlsxReader.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The rooms page's grid: a fixed header row, a fixed empty first column, beds in column 2.
class ExportExcel : public ::testing::Test {
protected:
    void SetUp() override {
        grid.CreateData();
        grid.SetCols(4);
        grid.SetRows(4);
        grid.SetFixRows(1);
        grid.SetFixCols(1);
        grid.SetColWidth(0, 20);
        const QStringList header{QString(), "房间号", "床位数", "备注"};
        const QStringList rooms[] = {
            {"", "101", "4", "朝南"}, {"", "102", "", ""}, {"", "103", "x", "靠'楼梯\"口"}};
        // Column 0 gets no text at all, which is what makes the export leave it out, so grid
        // column 1 becomes sheet column A.
        for (int c = 1; c < 4; ++c) {
            grid.SetColWidth(c, 140);
            grid.SetCellValue(0, c, header[c]);
            // Row 0 holds the header, so room r goes to grid row r + 1. "101" sits in grid row 1
            // and lands in A3, below the title in sheet row 1 and the header in sheet row 2.
            for (int r = 0; r < 3; ++r)
                grid.SetCellValue(r + 1, c, rooms[r][c]);
        }
        platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages << r.text;
            return platform::IDOK;
        });
    }
    void TearDown() override {
        // Both presenters capture this fixture, so they are replaced by empty ones before it is
        // destroyed.
        platform::SetSaveFilePresenter({});
        platform::SetMessagePresenter({});
    }
    // Sets what the save dialog returns; an empty path stands for cancel. The proposed name is
    // kept in offered.
    void Answer(const QString& path) {
        platform::SetSaveFilePresenter([this, path](const platform::SaveFileRequest& r) {
            offered = r.proposed;
            return path;
        });
    }
    QWidget parent;
    CCorvaneGrid grid{&parent};
    QTemporaryDir dir;
    QString offered;
    QStringList messages;
};

TEST_F(ExportExcel, WorkbookHoldsTitleHeaderAndRowsWithMappedColumnsAsNumbers) {
    // The answer has no extension, yet the file is read as rooms.xlsx: the export has to add it.
    Answer(dir.filePath(QStringLiteral("rooms")));
    // Grid column 2, the beds, is written as a number with 0 decimals. It is sheet column B,
    // because column 0 is dropped.
    const QMap<int, int> beds{{2, 0}};
    CExportExcel exporter;
    ASSERT_TRUE(
        exporter.CreateExcelFileAndExportGrid(&grid, QStringLiteral("房间资料"), &beds, QString()));
    EXPECT_EQ(offered, QStringLiteral("房间资料.xlsx"));
    const xlsxtest::Sheet sheet =
        xlsxtest::ReadFirstSheet(dir.filePath(QStringLiteral("rooms.xlsx")));
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.cells.value("A1").value, QStringLiteral("房间资料"));
    // The title spans exactly the three exported columns.
    EXPECT_EQ(sheet.merged, QStringList{"A1:C1"});
    const struct {
        const char* ref;
        const char* value;
        bool number;
    } expected[] = {{"A2", "房间号", false},     {"B2", "床位数", false}, {"C2", "备注", false},
                    {"A3", "101", false},        {"B3", "4", true},       {"C3", "朝南", false},
                    {"A4", "102", false},        {"A5", "103", false},    {"B5", "x", false},
                    {"C5", "靠'楼梯\"口", false}};
    // B5 is in the mapped column, but "x" is no number, so it is expected as text rather than
    // lost.
    for (const auto& e : expected) {
        const xlsxtest::Cell cell = sheet.cells.value(QString::fromLatin1(e.ref));
        EXPECT_EQ(cell.value, QString::fromUtf8(e.value)) << e.ref;
        EXPECT_EQ(cell.number, e.number) << e.ref;
    }
    EXPECT_FALSE(sheet.cells.contains("B4")); // an empty number cell stays empty
    EXPECT_FALSE(sheet.cells.contains("D3")); // the empty fixed column is not exported
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportExcel, WithoutAColumnMapEveryCellIsText) {
    Answer(dir.filePath(QStringLiteral("all.xlsx")));
    CExportExcel exporter;
    ASSERT_TRUE(
        exporter.CreateExcelFileAndExportGrid(&grid, QStringLiteral("分区资料"), nullptr, ""));
    const xlsxtest::Sheet sheet =
        xlsxtest::ReadFirstSheet(dir.filePath(QStringLiteral("all.xlsx")));
    EXPECT_EQ(sheet.cells.value("B3").value, QStringLiteral("4"));
    EXPECT_FALSE(sheet.cells.value("B3").number);
}

TEST_F(ExportExcel, CancelWritesNothingAndSaysNothing) {
    Answer(QString());
    CExportExcel exporter;
    EXPECT_FALSE(exporter.CreateExcelFileAndExportGrid(&grid, QStringLiteral("t"), nullptr, ""));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportExcel, UnwritableFileFailsWithAClearMessage) {
    // The parent folders do not exist, so the workbook cannot be created there.
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.xlsx"));
    Answer(path);
    CExportExcel exporter;
    EXPECT_FALSE(exporter.CreateExcelFileAndExportGrid(&grid, QStringLiteral("t"), nullptr,
                                                       QStringLiteral("rooms")));
    EXPECT_EQ(offered, QStringLiteral("rooms.xlsx"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("导出失败"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(path));
}

} // namespace

TEST_F(ExportExcel, SheetIsNamedAfterThePageTitle) {
    const QString path = dir.filePath(QStringLiteral("rooms.xlsx"));
    ASSERT_TRUE(
        CExportExcel::WriteWorkbook(grid, QStringLiteral("房间资料"), nullptr, path, nullptr));
    const QByteArray workbook = xlsxtest::ReadZip(path).value(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("<sheet name=\"房间资料\"").toUtf8()))
        << workbook.constData();
    // A default name here would mean that the title was not applied.
    EXPECT_FALSE(workbook.contains("Sheet1"));
}

TEST_F(ExportExcel, TitlesBecomeValidSheetNames) {
    // In the second case "/", ":" and "[" each become "_", and so do the four closing characters.
    // Apostrophes at the ends are dropped, blanks alone give an empty name, and the last title is
    // cut from 33 characters to 31.
    const struct {
        const char* title;
        const char* sheet;
    } cases[] = {
        {"房间历史入住情况表", "房间历史入住情况表"},
        {"收费/凭证: 2026[12]*?\\", "收费_凭证_ 2026_12____"},
        {"'引号'", "引号"},
        {"  ", ""},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CExportExcel::SheetName(QString::fromUtf8(c.title)), QString::fromUtf8(c.sheet))
            << c.title;
    // Every one of them is taken by the workbook.
    for (const auto& c : cases) {
        // The same path serves each title, so from the second one on an existing file has to be
        // replaced.
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        EXPECT_TRUE(
            CExportExcel::WriteWorkbook(grid, QString::fromUtf8(c.title), nullptr, path, nullptr))
            << c.title;
    }
}
