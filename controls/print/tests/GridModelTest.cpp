/*
 * Checks how a grid stores and resolves its settings, without printing anything. Values can be set
 * for a cell, a row or a column, and the tests read both the resolved result through the getters
 * and the stored blocks through the tables, since a level is meant to keep a block only where it
 * differs from what it would otherwise inherit. Where a row and a column cross, the later call
 * decides. Other tests cover combined ranges, changed column counts and the table selectors.
 */
#include "controls/print/GridPrintObject.h"
#include "controls/print/tests/PrintFixture.h"

#include <gtest/gtest.h>

using namespace VQPrint;

class GridModel : public printtest::PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        grid = ctrl.AddGrid(0, 0, 0, 0, 0);
        grid->SetCols(4);
        // Selector -2 addresses all five tables, so the heads and feet have five rows here as well
        // as the body.
        grid->SetRows(5, -2);
        def = grid->GetDefaultBackColor();
    }
    // Returns the cell's own block or null when it has none, which is how the tests tell a stored
    // value from an inherited one. The pointer is only borrowed: a later setter may drop the
    // block, so it is fetched anew after each change.
    const CGridACPtObj::FormatData* Cell(int r, int c, short t = 0) const {
        return grid->GetTable(t)->rows[r]->cells[c].format.get();
    }
    const CGridACPtObj::FormatData* Row(int r, short t = 0) const {
        return grid->GetTable(t)->rows[r]->format.get();
    }
    CPrintCtrl ctrl;
    CGridACPtObj* grid = nullptr;
    COLORREF def = 0;
    static constexpr COLORREF red = RGB(255, 0, 0);
    static constexpr COLORREF blue = RGB(0, 0, 255);
};

TEST_F(GridModel, CellValueEqualToItsRowKeepsNoBlockOfItsOwn) {
    grid->SetRowBackColor(1, red, 0);
    grid->SetCellBackColor(1, 2, red, 0);
    EXPECT_EQ(Cell(1, 2), nullptr);
    grid->SetCellBackColor(1, 2, blue, 0);
    ASSERT_NE(Cell(1, 2), nullptr);
    EXPECT_EQ(grid->GetCellBackColor(0, 1, 2), blue);
    grid->SetCellBackColor(1, 2, red, 0); // back to the row's: the block goes
    EXPECT_EQ(Cell(1, 2), nullptr);
    EXPECT_EQ(grid->GetCellBackColor(0, 1, 2), red);
    EXPECT_EQ(grid->GetCellBackColor(0, 1, 0), red);
    EXPECT_EQ(grid->GetCellBackColor(0, 0, 0), def);
}

TEST_F(GridModel, RowSetToTheDefaultKeepsTheDefaultWhereAColouredColumnCrosses) {
    grid->SetColBackColor(2, red, 0);
    // Cell (3, 2) has to store the default explicitly, or it would fall back to the red of its
    // column. Cell (3, 1) crosses no coloured column and therefore needs no block.
    grid->SetRowBackColor(3, def, 0);
    EXPECT_EQ(grid->GetCellBackColor(0, 3, 2), def);
    EXPECT_EQ(grid->GetCellBackColor(0, 3, 1), def);
    EXPECT_EQ(Cell(3, 1), nullptr);
    EXPECT_EQ(grid->GetCellBackColor(0, 4, 2), red);
}

TEST_F(GridModel, ColumnSetToTheDefaultStillWritesCellsOfRowsWithOtherValues) {
    grid->SetColHorzAlignment(1, 2, 0);
    grid->SetRowHorzAlignment(2, 1, 0);
    // Going back to the default removes the column's block, but row 2 still says 1. Without a
    // block of its own, cell (2, 1) would then show the row's 1 instead of the 0 just set.
    grid->SetColHorzAlignment(1, 0, 0);
    EXPECT_EQ(grid->GetCellHorzAlignment(0, 2, 1), 0);
    ASSERT_NE(Cell(2, 1), nullptr);
    EXPECT_EQ(grid->GetCellHorzAlignment(0, 2, 0), 1);
    EXPECT_EQ(grid->GetCellHorzAlignment(0, 0, 1), 0);
    EXPECT_EQ(grid->GetTable(0)->cols[1].format, nullptr);
}

TEST_F(GridModel, VerticalAlignmentCascadesSeparatelyFromHorizontal) {
    grid->SetRowVertAlignment(0, 2, 0);
    // The column is set after the row, so the crossing cell (0, 3) takes 1 while the rest of row 0
    // keeps 2. Horizontal alignment stays 0 throughout.
    grid->SetColVertAlignment(3, 1, 0);
    EXPECT_EQ(grid->GetCellVertAlignment(0, 0, 3), 1);
    EXPECT_EQ(grid->GetCellVertAlignment(0, 0, 0), 2);
    EXPECT_EQ(grid->GetCellHorzAlignment(0, 0, 0), 0);
    EXPECT_EQ(grid->GetCellVertAlignment(0, 1, 0), 0);
}

TEST_F(GridModel, NewLevelFontsStartFromTheDefaultFont) {
    grid->SetRowFontWeight(1, 700, 0);
    // A font is stored as a whole, not attribute by attribute. The new cell font is copied from
    // the default and only its face changes, so the row's weight of 700 is lost in this cell.
    grid->SetCellFontFaceName(1, 2, QStringLiteral("Sans"), 0);
    const CPrintFont& cell = grid->GetCellFont(0, 1, 2);
    EXPECT_EQ(cell.FaceName(), QStringLiteral("Sans"));
    EXPECT_EQ(cell.lfWeight, grid->GetDefaultFont().lfWeight); // not the row's bold
    EXPECT_EQ(cell.lfHeight, grid->GetDefaultFont().lfHeight);
    EXPECT_EQ(grid->GetCellFont(0, 1, 0).lfWeight, 700);
}

TEST_F(GridModel, RowFontBackToTheDefaultRemovesItsFontsOutsideFontedColumns) {
    grid->SetColFontNumValue(3, 140, 0);
    grid->SetRowFontNumValue(2, 120, 0);
    EXPECT_EQ(grid->GetCellFont(0, 2, 3).lfHeight, 120);
    grid->SetCellFontWeight(2, 1, 700, 0);
    // Resetting one attribute to the default leaves the row font equal to the default font, so it
    // is dropped, and the bold font of cell (2, 1) goes with it.
    grid->SetRowFontNumValue(2, grid->GetDefaultFont().lfHeight, 0);
    EXPECT_EQ(Row(2), nullptr);
    EXPECT_EQ(Cell(2, 1), nullptr);
    EXPECT_EQ(grid->GetCellFont(0, 2, 0), grid->GetDefaultFont());
    // Where the column has its own font the cell keeps one with the row's value.
    ASSERT_NE(Cell(2, 3), nullptr);
    EXPECT_EQ(grid->GetCellFont(0, 2, 3).lfHeight, grid->GetDefaultFont().lfHeight);
}

TEST_F(GridModel, CombiningNormalisesTheRangeAndPicksTheAnchor) {
    grid->SetRows(6, 0);
    grid->SetCols(6);
    // The columns are given in reverse, 5 to 3, and have to be swapped. The stored bottom and
    // right are exclusive, so rows 2 to 4 give 2 and 5, columns 3 to 5 give 3 and 6. The requested
    // anchor (0, 0) lies outside the range, so the top left cell (2, 3) is used.
    grid->ComCell(2, 5, 4, 3, 0, 0, 0);
    grid->ComCell(1, 1, 1, 1, 0, 0, 0); // a single cell: nothing
    const auto& list = grid->GetTable(0)->combined;
    ASSERT_EQ(list.size(), 1u);
    const auto& c = list[0];
    EXPECT_EQ((std::array{c.top, c.bottom, c.left, c.right}), (std::array{2, 5, 3, 6}));
    EXPECT_EQ((std::array{c.anchorRow, c.anchorCol}), (std::array{2, 3}));
}

TEST_F(GridModel, RangesSharingAnEdgeStaySeparateUntilAThirdOverlapsBoth) {
    grid->SetRows(6, 0);
    grid->ComCell(0, 0, 1, 1, 0, 0, 0);
    grid->ComCell(0, 2, 1, 3, 0, 0, 0);
    ASSERT_EQ(grid->GetTable(0)->combined.size(), 2u);
    // This range covers cell (1, 1) of the first range and (1, 2) of the second, so all three
    // become one bounding range, rows 0 to 2 and columns 0 to 3. The anchor comes from this last
    // call because (2, 2) lies inside it.
    grid->ComCell(1, 1, 2, 2, 2, 2, 0);
    const auto& list = grid->GetTable(0)->combined;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ((std::array{list[0].top, list[0].bottom, list[0].left, list[0].right}),
              (std::array{0, 3, 0, 4}));
    EXPECT_EQ((std::array{list[0].anchorRow, list[0].anchorCol}), (std::array{2, 2}));
}

TEST_F(GridModel, FewerColumnsCutRowsColumnsRulesAndTheLayout) {
    grid->SetCellValue(0, 3, QStringLiteral("gone"), 0);
    grid->SetCols(2);
    EXPECT_EQ(grid->GetTable(0)->rows[0]->cells.size(), 2u);
    EXPECT_EQ(grid->GetTable(4)->cols.size(), 2u);
    EXPECT_EQ(grid->GetTable(0)->closingHorz.segments.size(), 2u);
    // Two columns have three rules, which gives 30 + 40000 = 40030. The removed columns must no
    // longer count.
    EXPECT_EQ(grid->GetGridMicWidth(), 3 * 10 + 2 * 20000);
    // Growing again creates fresh columns; the text cut off before must not reappear.
    grid->SetCols(4);
    EXPECT_EQ(grid->GetCellText(0, 0, 3), QString());
}

TEST_F(GridModel, RowHeightEqualToTheDefaultClearsTheOwnHeight) {
    EXPECT_DOUBLE_EQ(grid->GetDefaultRowHeight(), 600.0);
    // The default import unit is ten micrometres, so 800 becomes 8000 and the default of 600
    // becomes 6000.
    grid->SetRowHeight(1, 800, 0);
    EXPECT_EQ(grid->GetRowMicHeight(0, 1), 8000);
    grid->SetRowHeight(1, 600, 0);
    EXPECT_EQ(grid->GetRowMicHeight(0, 1), 6000);
    EXPECT_EQ(grid->GetTable(0)->rows[1]->size, nullptr);
}

TEST_F(GridModel, SelectorsAddressOneAllOrTheWorkTableAndOthersAreIgnored) {
    grid->SetCellValue(0, 0, QStringLiteral("all"), -2);
    for (short t = 0; t < 5; ++t)
        EXPECT_EQ(grid->GetCellText(t, 0, 0), QStringLiteral("all"));
    grid->SetCurrentWorkTable(3);
    // Selector -3 stands for the current work table, here 3, so the body keeps its five rows.
    grid->SetRows(7, -3);
    EXPECT_EQ(grid->GetRows(3), 7);
    EXPECT_EQ(grid->GetRows(-3), 7);
    EXPECT_EQ(grid->GetRows(0), 5);
    // Out of range: no effect, no crash.
    grid->SetCellValue(0, 0, QStringLiteral("x"), 9);
    grid->SetCellValue(99, 0, QStringLiteral("x"), 0);
    grid->SetCellValue(0, -1, QStringLiteral("x"), 0);
    grid->SetRowBackColor(50, red, 0);
    grid->SetColFontWeight(9, 700, -2);
    grid->SetRowHeight(-1, 100, 0);
    grid->ComCell(0, 0, 1, 1, 0, 0, 7);
    // A rejected work table leaves the previous choice in force, so -3 still reads the seven rows
    // of table 3.
    grid->SetCurrentWorkTable(8);
    EXPECT_EQ(grid->GetRows(-3), 7);
    EXPECT_EQ(grid->GetRows(12), 0);
    EXPECT_EQ(grid->GetCellText(0, 0, 0), QStringLiteral("all"));
}
