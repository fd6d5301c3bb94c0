/*
 * Checks the grid's table without simulated input: its size, cell contents, selection upkeep, the
 * cascades for colours, alignment and signs, and the scroll bar ranges. Tests build a grid of
 * known pixel size, change it through its setters and read the result back at once. The window is
 * not shown, so nothing here may depend on painting or on widgets being visible. Many expected
 * numbers follow from a 4 pixel frame, columns 100 wide and bars 16 thick.
 */
#include "controls/grid/tests/GridFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>

namespace {

class GridModel : public GridFixture {};

TEST_F(GridModel, RowHeightIsSixteenUntilCreatedThenFollowsTheFont) {
    QWidget parent;
    CCorvaneGrid fresh(&parent);
    EXPECT_EQ(fresh.GetDefaultRowHeight(), 16);
    fresh.CreateData();
    EXPECT_EQ(fresh.GetDefaultRowHeight(), QFontMetrics(fresh.font()).height() + 2);
    fresh.SetCols(2);
    fresh.SetRows(3);
    fresh.SetRowHeight(1, 30);
    // The default applies to rows without a height of their own, so row 0 follows it while row 1
    // keeps its 30.
    fresh.SetDefaultRowHeight(25);
    EXPECT_EQ(fresh.GetRowHeight(0), 25);
    EXPECT_EQ(fresh.GetRowHeight(1), 30);
}

TEST_F(GridModel, EmptyingAndRefillingStartsWithEmptyCells) {
    Make(400, 300, 5, 3);
    grid->SetCellValue(2, 1, "x");
    grid->SetRowData(2, 77);
    // Going through zero rows has to discard texts and row data, or the refilled rows would show
    // them again; the top row returns to the first one after the fixed row.
    grid->SetRows(0);
    grid->SetRows(4);
    EXPECT_EQ(grid->GetCellValue(2, 1), "");
    EXPECT_EQ(grid->GetRowData(2), 0u);
    EXPECT_EQ(grid->GetTopRow(), 1);
}

// The row data must be as wide as a pointer; a 32-bit value would cut the address on a 64-bit
// platform.
TEST_F(GridModel, DataWordsHoldPointers) {
    Make(400, 300, 3, 2);
    int value = 0;
    const auto word = reinterpret_cast<quintptr>(&value);
    grid->SetRowData(1, word);
    EXPECT_EQ(grid->GetRowData(1), word);
}

struct ShrinkCase {
    const char* name;
    int focusRow;
    int newRows;
    // -1 stands for no focus, which is what remains when there is no scrollable row to move to.
    int expectedFocus;
};

TEST_F(GridModel, ShrinkingBelowTheFocusMovesItToTheNewLastRow) {
    const ShrinkCase cases[] = {
        {"focus above the cut stays", 3, 6, 3},
        {"focus below the cut goes to the last row", 8, 6, 5},
        {"only the fixed row left", 4, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(400, 300, 10, 3);
        grid->SetFocusRow(c.focusRow);
        grid->SetRows(c.newRows);
        EXPECT_EQ(grid->GetFocusRow(), c.expectedFocus);
    }
}

TEST_F(GridModel, RemovingARowKeepsSelectionOnTheSameCells) {
    Make(400, 300, 10, 3);
    grid->SetFocusRow(6);
    grid->SetRowSelect(2);
    grid->SetRowSelect(4);
    grid->SetRowSelect(7);
    grid->RemoveRow(4);
    EXPECT_EQ(grid->GetFocusRow(), 6); // now showing the row that followed
    QList<int> rows;
    grid->GetRowSelect(rows);
    // Selected rows were 2, 4 and 7. Row 2 lies above the removed one and stays, 4 goes with it,
    // and 7 moves up to 6.
    EXPECT_EQ(rows, (QList<int>{2, 6}));
    for (int r : rows)
        EXPECT_LT(r, grid->GetRows());
}

TEST_F(GridModel, RemovingTheLastRowMovesTheFocusUp) {
    Make(400, 300, 5, 2);
    grid->SetFocusRow(4);
    grid->RemoveRow(4);
    EXPECT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetFocusRow(), 3);
}

TEST_F(GridModel, FewerColumnsDropTheFocusCellAndSelectedCellsThatAreGone) {
    Make(400, 300, 5, 6);
    grid->SetSelectMode(0);
    // Selects rows 1 to 2 of columns 2 to 5, which is 8 cells; cutting the table to 4 columns
    // leaves columns 2 and 3, so 4 cells.
    grid->SetAreaSelect(1, 2, 2, 5);
    grid->SetFocusRow(2);
    EXPECT_EQ(grid->GetFocusCol(), 1);
    grid->SetCols(4);
    QList<QPoint> cells;
    grid->GetCellSelect(cells);
    EXPECT_EQ(cells.size(), 4);
    for (const QPoint& p : cells)
        EXPECT_LT(p.x(), 4);

    grid->NullSelect();
    grid->SetFocusRow(3);
    // Leaves just the fixed column. Without a scrollable column there is no cell to focus, so the
    // row is dropped along with the column.
    grid->SetCols(1);
    EXPECT_EQ(grid->GetFocusRow(), -1);
    EXPECT_EQ(grid->GetFocusCol(), -1);
}

// The order is the cell's own colour, then the row's, then the column's, then the palette. The
// row's colour is picked by whether the column is fixed, the column's by whether the row is fixed.
// Cell 1,3 is in a fixed row without a colour and so gets the fixed part of column 3.
TEST_F(GridModel, BackColourCascadeTakesTheFirstLevelSet) {
    Make(400, 300, 5, 4, 2, 1);
    const COLORREF cell = RGB(1, 1, 1), rowFix = RGB(2, 2, 2), rowNoFix = RGB(3, 3, 3),
                   colFix = RGB(4, 4, 4), colNoFix = RGB(5, 5, 5);
    grid->SetCellBackColor(2, 2, cell);
    grid->SetRowFixBackColor(3, rowFix);
    grid->SetRowNoFixBackColor(3, rowNoFix);
    grid->SetColFixBackColor(2, colFix);
    grid->SetColNoFixBackColor(2, colNoFix);
    grid->SetColFixBackColor(3, colFix);
    grid->SetRowNoFixBackColor(0, RGB(6, 6, 6));
    const COLORREF window = FromQColor(QApplication::palette().color(QPalette::Base));
    const COLORREF fixed = FromQColor(QApplication::palette().color(QPalette::Window));
    struct Case {
        const char* name;
        int row, col;
        COLORREF expected;
    } cases[] = {
        {"cell's own", 2, 2, cell},
        {"row fixed part in a fixed column", 3, 0, rowFix},
        {"row scrollable part beats the column", 3, 2, rowNoFix},
        {"column scrollable part", 4, 2, colNoFix},
        {"fixed row, scrollable column: the row's scrollable part first", 0, 2, RGB(6, 6, 6)},
        {"fixed row without row colour: the column's fixed part", 1, 3, colFix},
        {"fixed cell default", 1, 0, fixed},
        {"scrollable cell default", 4, 3, window},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->GetCellBackColor(c.row, c.col), c.expected);
    }
}

TEST_F(GridModel, TextColourCascadeWithLinksAndMergedMembers) {
    Make(400, 300, 5, 4, 1, 1);
    grid->SetColNoFixTextColor(1, RGB(10, 0, 0));
    grid->SetRowNoFixTextColor(2, RGB(0, 10, 0));
    grid->SetCellTextColor(3, 3, RGB(0, 0, 10));
    grid->SetCellTextLink(4, 1, true);
    grid->ComCell(3, 2, 2); // (3,2) main, (3,3) member
    EXPECT_EQ(grid->GetCellTextColor(1, 1), RGB(10, 0, 0));
    EXPECT_EQ(grid->GetCellTextColor(2, 1), RGB(0, 10, 0));
    // COLORREF keeps blue in the high byte of its three, so 0xFF0000 is blue here. The link colour
    // also wins over the colour set for column 1.
    EXPECT_EQ(grid->GetCellTextColor(4, 1), 0xFF0000u); // the link colour is pure blue
    EXPECT_EQ(grid->GetCellTextColor(3, 3), grid->GetCellTextColor(3, 2));
}

// Horizontal alignment falls back from the cell to the column, vertical alignment from the cell to
// the row. Signs have three levels: cell, row, column. Cell 2,1 has all three set and shows its
// own 1.
TEST_F(GridModel, AlignmentAndSignCascades) {
    Make(400, 300, 5, 4);
    grid->SetColAlignment(2, 2);
    grid->SetCellHorAlignment(3, 2, 1);
    grid->SetRowAlignment(4, 2);
    grid->SetCellVerAlignment(4, 1, 1);
    grid->SetColSign(1, 2);
    grid->SetRowSign(2, 3);
    grid->SetCellSign(2, 1, 1);
    struct Case {
        int row, col, hor, ver, sign;
    } cases[] = {
        {1, 2, 2, 0, 0}, {3, 2, 1, 0, 0}, {4, 3, 0, 2, 0}, {4, 1, 0, 1, 2},
        {2, 1, 0, 0, 1}, {2, 3, 0, 0, 3}, {3, 1, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(grid->GetCellHorAlignment(c.row, c.col), c.hor);
        EXPECT_EQ(grid->GetCellVerAlignment(c.row, c.col), c.ver);
        EXPECT_EQ(grid->GetCellSign(c.row, c.col), c.sign);
    }
    grid->RemoveCellSign(2, 1);
    EXPECT_EQ(grid->GetCellSign(2, 1), 3); // the row's sign shows again
}

TEST_F(GridModel, IndicesOutsideTheTableAreIgnored) {
    Make(400, 300, 3, 3);
    // 3 is the first index past the end of a 3 by 3 table and -1 the last one before it. Setters
    // must do nothing with these, and getters must return an empty or zero value.
    for (int bad : {-5, -1, 3, 1000}) {
        grid->SetCellValue(bad, 1, "x");
        grid->SetCellValue(1, bad, "x");
        grid->SetRowHeight(bad, 40);
        grid->SetColWidth(bad, 40);
        grid->SetCellBackColor(bad, bad, 1);
        grid->SetCellSign(1, bad, 1);
        grid->SetCellCheck(bad, 1, true);
        grid->ComToCell(bad, 1, 15);
        grid->ComCell(1, bad, 15);
        grid->RemoveRow(bad);
        grid->SetFocusRow(bad);
        EXPECT_EQ(grid->GetCellValue(bad, 0), "");
        EXPECT_EQ(grid->GetColWidth(bad), 0);
        EXPECT_EQ(grid->GetCellComStatus(bad, bad), 0);
        EXPECT_FALSE(grid->GetCellCheck(1, bad));
    }
    EXPECT_EQ(grid->GetRows(), 3);
}

TEST_F(GridModel, CheckCellsKeepTheirStateUntilSwitchedOff) {
    Make(400, 300, 3, 3);
    grid->SetCellCheck(1, 1, true); // a cell without attributes keeps the state too
    EXPECT_TRUE(grid->GetCellCheck(1, 1));
    grid->SetCellCheck(1, 1, false);
    EXPECT_FALSE(grid->GetCellCheck(1, 1));
    grid->SetCellCheck(1, 1, true);
    grid->SetCellUseCheck(1, 1, true); // a new box starts clear
    EXPECT_FALSE(grid->GetCellCheck(1, 1));
    grid->SetCellCheck(1, 1, true);
    // Switching on a box that is already on must keep its state; it takes switching off and on
    // again to clear it.
    grid->SetCellUseCheck(1, 1, true);
    EXPECT_TRUE(grid->GetCellCheck(1, 1));
    grid->SetCellUseCheck(1, 1, false);
    grid->SetCellUseCheck(1, 1, true);
    EXPECT_FALSE(grid->GetCellCheck(1, 1));
}

// Scroll bars.

struct BarCase {
    const char* name;
    int areaW, areaH; // data area without bars
    int rows, colWidth, cols;
    bool vbar, hbar;
    int vmax, hmax; // -1: not checked
};

// The expected horizontal maximum is the hidden width in steps of 10 pixels, rounded up: 1000 in
// 600 gives 40, 1001 gives 41. In the last case the vertical bar leaves 584 of 600 pixels, so 16
// are hidden and the maximum is 2.
TEST_F(GridModel, ScrollBarsAppearWhenNeededAndOneCanBringTheOther) {
    const BarCase cases[] = {
        {"everything fits", 600, 200, 5, 100, 6, false, false, -1, -1},
        {"1000 pixels of columns in 600", 600, 200, 5, 100, 10, false, true, -1, 40},
        {"1001 pixels of columns in 600", 600, 200, 5, 143, 7, false, true, -1, 41},
        {"rows overflow", 600, 100, 20, 100, 5, true, false, -1, -1},
        {"the vertical bar narrows the area so the horizontal one comes", 600, 100, 20, 100, 6,
         true, true, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.areaW + 4, c.areaH + 4, c.rows, c.cols, 1, 0);
        for (int i = 0; i < c.cols; ++i)
            grid->SetColWidth(i, static_cast<short>(c.colWidth));
        if (c.cols == 7)
            grid->SetColWidth(6, 143); // 7 x 143 = 1001
        // isHidden is used because isVisible is false for a child of a window that has not been
        // shown.
        EXPECT_EQ(!grid->VScrollBar()->isHidden(), c.vbar);
        EXPECT_EQ(!grid->HScrollBar()->isHidden(), c.hbar);
        if (c.hmax >= 0) {
            EXPECT_EQ(grid->HScrollBar()->maximum(), c.hmax);
        }
        EXPECT_EQ(grid->GetDataArea().Width(), c.areaW - (c.vbar ? 16 : 0));
    }
}

TEST_F(GridModel, OneMoreRowBringsTheVerticalBarWhichBringsTheHorizontal) {
    // 600 wide area with exactly 600 pixels of columns: fits until the vertical bar comes.
    const int h = RowHeight();
    Make(604, 4 + 5 * h, 4, 6, 1, 0);
    EXPECT_TRUE(grid->VScrollBar()->isHidden());
    EXPECT_TRUE(grid->HScrollBar()->isHidden());
    // Six rows do not fit into the height of five. The vertical bar takes 16 pixels of width,
    // leaving 584 for 600 pixels of columns, so the horizontal bar has to follow in the same call.
    grid->SetRows(6);
    EXPECT_FALSE(grid->VScrollBar()->isHidden());
    EXPECT_EQ(grid->GetDataArea().Width(), 600 - 16);
    EXPECT_FALSE(grid->HScrollBar()->isHidden());
}

TEST_F(GridModel, VerticalRangeEndsWhereTheLastPageIsFull) {
    const int h = RowHeight();
    // Three columns need 300 of the 384 pixels left beside the vertical bar, so no horizontal bar
    // takes height from the ten rows.
    Make(404, 4 + 10 * h, 21, 3); // header + 9 of the 20 scrollable rows fit
    ASSERT_FALSE(grid->VScrollBar()->isHidden());
    // 21 rows of h in 10h: the sum reaches 11h after 11 scrollable rows (index 11).
    EXPECT_EQ(grid->VScrollBar()->maximum(), 11);
    EXPECT_EQ(grid->VScrollBar()->value(), 0);
}

TEST_F(GridModel, WiderColumnUpdatesTheHorizontalRangeAtOnce) {
    Make(604, 204, 3, 10, 1, 0);
    EXPECT_EQ(grid->HScrollBar()->maximum(), 40);
    // The columns grow from 1000 to 1050 pixels, so 450 instead of 400 are hidden and the maximum
    // goes from 40 to 45.
    grid->SetColWidth(3, 150);
    EXPECT_EQ(grid->HScrollBar()->maximum(), 45);
}

} // namespace
