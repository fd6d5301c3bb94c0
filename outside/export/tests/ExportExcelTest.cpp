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
        for (int c = 1; c < 4; ++c) {
            grid.SetColWidth(c, 140);
            grid.SetCellValue(0, c, header[c]);
            for (int r = 0; r < 3; ++r)
                grid.SetCellValue(r + 1, c, rooms[r][c]);
        }
        platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages << r.text;
            return platform::IDOK;
        });
    }
    void TearDown() override {
        platform::SetSaveFilePresenter({});
        platform::SetMessagePresenter({});
    }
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
    Answer(dir.filePath(QStringLiteral("rooms")));
    const QMap<int, int> beds{{2, 0}};
    CExportExcel exporter;
    ASSERT_TRUE(
        exporter.CreateExcelFileAndExportGrid(&grid, QStringLiteral("房间资料"), &beds, QString()));
    EXPECT_EQ(offered, QStringLiteral("房间资料.xlsx"));
    const xlsxtest::Sheet sheet =
        xlsxtest::ReadFirstSheet(dir.filePath(QStringLiteral("rooms.xlsx")));
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.cells.value("A1").value, QStringLiteral("房间资料"));
    EXPECT_EQ(sheet.merged, QStringList{"A1:C1"});
    const struct {
        const char* ref;
        const char* value;
        bool number;
    } expected[] = {{"A2", "房间号", false},     {"B2", "床位数", false}, {"C2", "备注", false},
                    {"A3", "101", false},        {"B3", "4", true},       {"C3", "朝南", false},
                    {"A4", "102", false},        {"A5", "103", false},    {"B5", "x", false},
                    {"C5", "靠'楼梯\"口", false}};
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
