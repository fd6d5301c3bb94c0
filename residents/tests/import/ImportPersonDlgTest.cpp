#include "residents/import/ImportPersonDlg_PsA.h"
#include "residents/import/ImportPersonPreviewDlg_PsA.h"
#include "residents/tests/import/ImportFixture.h"

namespace {

using Dlg = CImportPersonDlg_PsA;

class ImportPersonDlg : public ImportFixture {
protected:
    void Load(Dlg& dlg, const char* workbook) {
        nextFile = Workbook(workbook);
        dlg.OnButtonPath();
    }
    static void Map(Dlg& dlg, int fieldRow, const QString& col) {
        dlg.m_gridField.SetCellValue(fieldRow, 1, col);
    }
    static bool Coloured(Dlg& dlg, int row, int col) {
        return dlg.m_gridExcel.GetCellBackColor(row, col) == Dlg::kMappedColour;
    }
};

} // namespace

TEST_F(ImportPersonDlg, WorkbookFillsTheGridWithNumberedRowsAndColumnsWidthsAndAlignments) {
    Dlg dlg;
    Run(dlg, [&] {
        EXPECT_EQ(dlg.m_editFirstRow.text(), "2");
        EXPECT_EQ(dlg.windowTitle(), "导入人员资料");
        Load(dlg, "persons20.xls");
    });
    EXPECT_EQ(openFilters, QStringList{"Excel文件(*.xls)"});
    CCorvaneGrid& g = dlg.m_gridExcel;
    ASSERT_EQ(g.GetRows(), 22); // header row + 21 sheet rows
    ASSERT_EQ(g.GetCols(), 10);
    EXPECT_EQ(dlg.m_strPath, Workbook("persons20.xls"));
    EXPECT_EQ(g.GetCellValue(0, 3), "3");
    EXPECT_EQ(g.GetCellValue(5, 0), "5");
    EXPECT_EQ(g.GetCellValue(1, 1), "代码");
    EXPECT_EQ(g.GetCellValue(21, 8), "330106199000000020");
    EXPECT_EQ(g.GetCellValue(21, 6), "13900000020");
    EXPECT_EQ(g.GetColWidth(0), 20);
    EXPECT_EQ(g.GetColWidth(1), 56);           // 8.43 characters
    EXPECT_EQ(g.GetColWidth(2), 75);           // 11.29 characters
    EXPECT_EQ(g.GetCellHorAlignment(2, 1), 0); // general shows centred

    Run(dlg, [&] { Load(dlg, "small.xls"); });
    EXPECT_EQ(g.GetRows(), 3);
    EXPECT_EQ(g.GetCols(), 3);
    EXPECT_EQ(g.GetCellValue(2, 2), "单人");
    EXPECT_EQ(g.GetCellHorAlignment(2, 2), 2); // right-aligned in the sheet
    EXPECT_EQ(g.GetColWidth(2), 56);
}

TEST_F(ImportPersonDlg, MappedColumnsAreColouredFromTheFirstDataRowDown) {
    Dlg dlg;
    Run(dlg, [&] {
        Load(dlg, "persons20.xls");
        Map(dlg, Dlg::kRowCode, "1");
        Map(dlg, Dlg::kRowDepart, "4");
        Map(dlg, Dlg::kRowSex, "0");  // the row numbers: never coloured
        Map(dlg, Dlg::kRowTel, "40"); // beyond the sheet
        dlg.UpdateExcelGridAllSelect();
    });
    EXPECT_FALSE(Coloured(dlg, 1, 1)); // the heading row of the sheet
    EXPECT_TRUE(Coloured(dlg, 2, 1));
    EXPECT_TRUE(Coloured(dlg, 21, 4));
    EXPECT_FALSE(Coloured(dlg, 5, 2));
    EXPECT_FALSE(Coloured(dlg, 5, 0));

    Run(dlg, [&] { dlg.m_editFirstRow.setText("3"); });
    EXPECT_FALSE(Coloured(dlg, 2, 1));
    EXPECT_TRUE(Coloured(dlg, 3, 1));
    for (const char* none : {"0", "22", "99999999999", ""}) {
        SCOPED_TRACE(none);
        Run(dlg, [&] { dlg.m_editFirstRow.setText(none); });
        EXPECT_FALSE(Coloured(dlg, 3, 1));
        EXPECT_EQ(dlg.GetDataFirstRow(), -1);
    }

    // A second workbook recolours the mapped columns over its own size.
    Run(dlg, [&] {
        dlg.m_editFirstRow.setText("2");
        Load(dlg, "small.xls");
    });
    EXPECT_TRUE(Coloured(dlg, 2, 1));
    EXPECT_FALSE(Coloured(dlg, 2, 2));
}

TEST_F(ImportPersonDlg, AnUnreadableFileIsNamedAndTheGridStaysAsItWas) {
    for (const char* file : {"damaged.xls", "notbook.xls", "renamed.xls", "encrypted.xls"}) {
        SCOPED_TRACE(file);
        shown.clear();
        Dlg dlg;
        Run(dlg, [&] {
            Load(dlg, "small.xls");
            Load(dlg, file);
        });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(
            shown[0].text.startsWith(QString("无法打开Excel文件“%1”：").arg(Workbook(file))))
            << shown[0].text.toStdString();
        EXPECT_EQ(dlg.m_gridExcel.GetRows(), 3);
        EXPECT_EQ(dlg.m_gridExcel.GetCellValue(2, 2), "单人");
        EXPECT_EQ(dlg.m_strPath, Workbook("small.xls"));
    }
}

TEST_F(ImportPersonDlg, CancelledFileChoiceChangesNothing) {
    Dlg dlg;
    Run(dlg, [&] {
        Load(dlg, "small.xls");
        nextFile.clear();
        dlg.OnButtonPath();
    });
    EXPECT_EQ(dlg.m_gridExcel.GetRows(), 3);
    EXPECT_EQ(dlg.m_strPath, Workbook("small.xls"));
    EXPECT_TRUE(shown.empty());
}

TEST_F(ImportPersonDlg, MappingChecksRefuseWithTheirMessageAndFocusTheField) {
    struct Case {
        const char* name;
        const char* firstRow;
        std::vector<std::pair<int, const char*>> map;
        const char* message;
        int focusID;
        int focusFieldRow;
    };
    const std::vector<Case> cases = {
        {"no code", "2", {{2, "2"}}, "请指定“代码”的列位置。", Dlg::IDC_GRID_FIELD, 1},
        {"no name", "2", {{1, "1"}}, "请指定“姓名”的列位置。", Dlg::IDC_GRID_FIELD, 2},
        {"code beyond",
         "2",
         {{1, "10"}, {2, "2"}},
         "字段“代码”的列位置超出表格范围。",
         Dlg::IDC_GRID_FIELD,
         1},
        {"code overflow",
         "2",
         {{1, "99999999999"}, {2, "2"}},
         "字段“代码”的列位置超出表格范围。",
         Dlg::IDC_GRID_FIELD,
         1},
        {"name beyond",
         "2",
         {{1, "1"}, {2, "11"}},
         "字段“姓名”的列位置超出表格范围。",
         Dlg::IDC_GRID_FIELD,
         2},
        {"code 0",
         "2",
         {{1, "0"}, {2, "2"}},
         "字段“代码”的列位置无效，列位置从1开始。",
         Dlg::IDC_GRID_FIELD,
         1},
        {"name 0",
         "2",
         {{1, "1"}, {2, "00"}},
         "字段“姓名”的列位置无效，列位置从1开始。",
         Dlg::IDC_GRID_FIELD,
         2},
        {"sex 0",
         "2",
         {{1, "1"}, {2, "2"}, {3, "0"}},
         "字段“性别”的列位置无效，列位置从1开始。",
         Dlg::IDC_GRID_FIELD,
         3},
        {"twice",
         "2",
         {{1, "1"}, {2, "2"}, {5, "4"}, {8, "4"}},
         "字段“证件号码”与字段“部门”的列位置相同，一列只能对应一个字段。",
         Dlg::IDC_GRID_FIELD,
         8},
        {"code and name",
         "2",
         {{1, "1"}, {2, " 1 "}},
         "字段“姓名”与字段“代码”的列位置相同，一列只能对应一个字段。",
         Dlg::IDC_GRID_FIELD,
         2},
        {"first row 0", "0", {{1, "1"}, {2, "2"}}, "没有选择任何数据。", Dlg::IDC_EDIT_FIRSTROW, 0},
        {"first row empty",
         "",
         {{1, "1"}, {2, "2"}},
         "没有选择任何数据。",
         Dlg::IDC_EDIT_FIRSTROW,
         0},
        {"first row past the end",
         "22",
         {{1, "1"}, {2, "2"}},
         "没有选择任何数据。",
         Dlg::IDC_EDIT_FIRSTROW,
         0},
        {"first row overflow",
         "4294967297",
         {{1, "1"}, {2, "2"}},
         "没有选择任何数据。",
         Dlg::IDC_EDIT_FIRSTROW,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        Dlg dlg;
        QWidget* focus = nullptr;
        int focusRow = -1;
        Run(dlg, [&] {
            Load(dlg, "persons20.xls");
            dlg.m_editFirstRow.setText(c.firstRow);
            for (const auto& [row, col] : c.map)
                Map(dlg, row, col);
            dlg.OnButtonOK();
            focus = dlg.focusWidget();
            focusRow = dlg.m_gridField.GetFocusRow();
        });
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.toStdString(), c.message);
        EXPECT_EQ(shown[0].icon, platform::MsgIcon::None);
        QWidget* expected = dlg.GetDlgItem(c.focusID);
        EXPECT_TRUE(focus && (focus == expected || expected->isAncestorOf(focus)));
        if (c.focusFieldRow) {
            EXPECT_EQ(focusRow, c.focusFieldRow);
        }
    }
}

TEST_F(ImportPersonDlg, StartWithoutAWorkbookAsksForOne) {
    Dlg dlg;
    Run(dlg, [&] { dlg.OnButtonOK(); });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Texts(), QStringList{"无任何数据，请指定有效的Excel文件。"});
}

TEST_F(ImportPersonDlg, PreviewReceivesTheFirstRowAndTheColumnsInItsOrder) {
    Dlg dlg;
    std::array<int, 9> cols{};
    int firstRow = 0;
    int previewResult = 0;
    Run(dlg, [&] {
        Load(dlg, "persons20.xls");
        for (int row = 1; row <= 9; ++row)
            Map(dlg, row, QString::number(row));
        Map(dlg, Dlg::kRowJob, "5");     // 职位
        Map(dlg, Dlg::kRowDepart, "4");  // 部门
        Map(dlg, Dlg::kRowRemark, "30"); // beyond: dropped without a word
        QTimer::singleShot(0, &dlg, [&] {
            auto* preview =
                qobject_cast<CImportPersonPreviewDlg_PsA*>(QApplication::activeModalWidget());
            ASSERT_TRUE(preview);
            cols = preview->m_nFieldCols;
            firstRow = preview->m_nFirstRow;
            preview->done(platform::IDCANCEL);
        });
        dlg.OnButtonOK();
        previewResult = dlg.result();
    });
    EXPECT_TRUE(stayedOpen); // a cancelled preview keeps the mapping open
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(firstRow, 2);
    EXPECT_EQ(cols, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, -1}));
    (void)previewResult;
}

// A workbook as hostel offices receive it: codes kept as numbers shown with leading zeros,
// names made by formulas. The persons get the codes and names the sheet shows.
TEST_F(ImportPersonDlg, CodesAndNamesImportAsTheSheetShowsThem) {
    Dlg dlg;
    int result = 0;
    Run(dlg, [&] {
        Load(dlg, "codes.xls");
        Map(dlg, Dlg::kRowCode, "1");
        Map(dlg, Dlg::kRowName, "2");
        Map(dlg, Dlg::kRowSex, "3");
        Map(dlg, Dlg::kRowDepart, "4");
        QTimer::singleShot(0, &dlg, [] {
            if (auto* preview =
                    qobject_cast<CImportPersonPreviewDlg_PsA*>(QApplication::activeModalWidget()))
                preview->accept(); // "导入"
        });
        dlg.OnButtonOK();
        result = dlg.result();
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(Texts(), (QStringList{"是否开始导入数据？", "数据导入成功。"}));
    for (const auto& [code, name] :
         {std::pair{"00123", "T123"}, std::pair{"00045", "T045"}, std::pair{"00007", "T007"}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Value(QString("SELECT sName FROM Person WHERE sCode='%1'").arg(code)).ToString(),
                  name);
    }
}
