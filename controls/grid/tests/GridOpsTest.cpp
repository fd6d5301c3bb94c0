// The further operations: statistics bar, cascades, selection order, column keys, rows
// inserted and exchanged (also while editing), the top row, dissolving merged blocks.
#include "controls/grid/GridEditContainer.h"
#include "controls/grid/tests/GridFixture.h"
#include "controls/grid/tests/QStringPrint.h"

#include <QLineEdit>
#include <QScrollBar>

namespace {

// Runs the grid's row, column, selection and statistics bar operations on a real grid widget and
// checks them through its getters. A test sizes the grid with the fixture's Make, given as width,
// height, rows and columns, changes it and reads the result back. Fill gives the cells texts made
// of their own row and column, so a text found elsewhere tells where it came from. The editing
// tests also reach into the editor container, to type and to see what the editors show.
class GridOps : public GridFixture {
protected:
    void Fill() {
        for (int r = 0; r < grid->GetRows(); ++r)
            for (int c = 0; c < grid->GetCols(); ++c)
                grid->SetCellValue(r, c, QString("r%1c%2").arg(r).arg(c));
    }
    // Null when the column's editor is not a line edit. A column without any editor must not be
    // asked for, as Editor() is used unchecked.
    QLineEdit* LineOf(int col) const {
        auto* vess = static_cast<CGridEditVess*>(grid->GetEditVess());
        return qobject_cast<QLineEdit*>(vess->Item(col)->Editor()->Widget());
    }
};

TEST_F(GridOps, StatBarHeightIsOneRowAndAFewPixelsOrNothingWhenTooSmall) {
    Make(400, 4 + 5 * RowHeight(), 20, 3);
    // Measured before the bar is on, so that the loss and the return are held against the same
    // height. With H() at 17 the bar takes 20 from the bottom, and the top stays.
    const int area = grid->GetDataArea().Height();
    grid->UseStatBar(true);
    EXPECT_TRUE(grid->IsUseStatBar());
    EXPECT_EQ(grid->GetStatBarHeight(), H() + 3);
    EXPECT_EQ(grid->GetDataArea().bottom, grid->GetDataArea().top + area - (H() + 3));
    grid->UseStatBar(false);
    EXPECT_EQ(grid->GetStatBarHeight(), 0);
    EXPECT_EQ(grid->GetDataArea().Height(), area);

    // Room for the fixed row only: no height, and it stays 0 after the grid grows.
    Make(400, 4 + RowHeight() + 2, 20, 3);
    grid->UseStatBar(true);
    EXPECT_EQ(grid->GetStatBarHeight(), 0);
    grid->resize(400, 400);
    EXPECT_EQ(grid->GetStatBarHeight(), 0);
}

TEST_F(GridOps, StatBarTextsAndAlignmentsFollowTheColumns) {
    Make(400, 300, 5, 4);
    grid->SetStatBarColValue(1, "ignored without a bar");
    EXPECT_EQ(grid->GetStatBarColValue(1), "");
    grid->UseStatBar(true);
    grid->SetStatBarColValue(1, "合计");
    EXPECT_EQ(grid->GetStatBarColValue(1), "合计");
    // The bar follows the column's alignment until it gets its own. Cancelling that brings back
    // the column's 2, not 0.
    grid->SetColAlignment(2, 2);
    EXPECT_EQ(grid->GetStatBarColAlignment(2), 2);
    grid->SetStatBarColAlignment(2, 1);
    EXPECT_EQ(grid->GetStatBarColAlignment(2), 1);
    grid->CancelStatBarColAlignment(2);
    EXPECT_EQ(grid->GetStatBarColAlignment(2), 2);
    // Column 1 is among the two that remain, so its text survives both changes. Column 3 goes and
    // comes back empty.
    grid->SetCols(2);
    grid->SetCols(4);
    EXPECT_EQ(grid->GetStatBarColValue(1), "合计");
    EXPECT_EQ(grid->GetStatBarColValue(3), "");
    // Painted: the strip under the data area is white with the line at its top.
    Show();
    const QImage image = Picture();
    const CRect a = grid->GetDataArea();
    EXPECT_EQ(PixelAt(image, a.left + 250, a.bottom + 5), RGB(255, 255, 255));
}

TEST_F(GridOps, ReadOnlyAndLinkCascadesTakeTheFirstLevelThatIsSet) {
    Make(400, 300, 5, 4);
    // A level counts as set when it holds true or false, so an explicit false ends the search too.
    // The order is cell, row, column.
    grid->SetRowReadOnly(2, true);
    grid->SetCellReadOnly(2, 1, false);
    EXPECT_FALSE(grid->GetCellReadOnly(2, 1)); // the cell overrides its row
    EXPECT_TRUE(grid->GetCellReadOnly(2, 2));
    grid->SetColReadOnly(3, true);
    grid->SetRowReadOnly(3, false);
    EXPECT_FALSE(grid->GetCellReadOnly(3, 3)); // the row overrides its column
    EXPECT_TRUE(grid->GetCellReadOnly(4, 3));
    grid->SetColReadOnly(2, false);
    EXPECT_TRUE(grid->GetCellReadOnly(2, 2)); // the column cannot undo the row

    grid->SetColTextLink(1, true);
    // Row 4's false hides the column's true, while row 3 has nothing set and so takes the link
    // from column 1.
    grid->SetRowTextLink(4, false);
    EXPECT_TRUE(grid->GetCellShowTextLink(3, 1));
    EXPECT_FALSE(grid->GetCellShowTextLink(4, 1));
    grid->ComCell(1, 2, 2); // (1,2) main, (1,3) member
    grid->SetCellTextLink(1, 2, true);
    EXPECT_TRUE(grid->GetCellShowTextLink(1, 3)); // a member answers for its main cell

    grid->SetRowDisable(2, true);
    EXPECT_TRUE(grid->GetCellDisable(2, 3));
    grid->SetRowDisable(2, false);
    EXPECT_FALSE(grid->GetCellDisable(2, 3));
}

TEST_F(GridOps, RowSelectListsEachRowOnceInSelectionOrderAfterWhatWasThere) {
    Make(400, 300, 8, 3);
    grid->SetSelectMode(0);
    grid->SetAreaSelect(5, 1, 5, 1);
    grid->SetAreaSelect(2, 2, 2, 2);
    // Row 5 again, through another column: it must keep its first place and not be listed twice.
    grid->SetAreaSelect(5, 2, 5, 2);
    // The 99 shows that GetRowSelect appends and leaves the caller's entries alone.
    QList<int> rows{99};
    grid->GetRowSelect(rows);
    EXPECT_EQ(rows, QList<int>({99, 5, 2}));
}

TEST_F(GridOps, ColumnKeysMoveAndVanishWithTheirColumns) {
    Make(400, 300, 3, 6);
    grid->SetColKey(2, "name");
    // A key belongs to one column at a time, so giving it to column 5 takes it from column 2.
    grid->SetColKey(5, "name");
    EXPECT_EQ(grid->LookupCol("name"), 5);
    EXPECT_EQ(grid->GetColKey(2), "");
    EXPECT_EQ(grid->LookupCol("Name"), -1); // exact comparison
    grid->SetColKey(1, "code");
    // Columns 0 to 3 remain: "name" goes with column 5, "code" stays on column 1.
    grid->SetCols(4);
    EXPECT_EQ(grid->LookupCol("name"), -1);
    EXPECT_EQ(grid->LookupCol("code"), 1);
    EXPECT_EQ(grid->GetColKey(1), "code");
}

TEST_F(GridOps, CellAndColumnDataWords) {
    Make(400, 300, 3, 3);
    grid->SetCellData(1, 1, 42);
    grid->SetColData(2, 7);
    EXPECT_EQ(grid->GetCellData(1, 1), 42u);
    EXPECT_EQ(grid->GetColData(2), 7u);
    grid->SetCellData(1, 1, 0);
    EXPECT_EQ(grid->GetCellData(1, 1), 0u);
}

TEST_F(GridOps, InsertRowMovesTheFocusAndOnlyTheCellsAtOrBelowIt) {
    Make(400, 300, 8, 3);
    Fill();
    grid->SetSelectMode(0);
    grid->SetFocusRow(3);
    // One selected cell above the insertion point and one below it, so a single insertion shows
    // both what stays and what moves.
    grid->SetAreaSelect(1, 1, 1, 1);
    grid->SetAreaSelect(3, 1, 3, 1);
    // Old row 2 becomes 3 and old row 3 becomes 4, taking focus and selection along; row 1 keeps
    // its place.
    grid->InsertRow(2);
    EXPECT_EQ(grid->GetRows(), 9);
    EXPECT_EQ(grid->GetFocusRow(), 4);
    EXPECT_TRUE(grid->IsCellSelect(1, 1));
    EXPECT_TRUE(grid->IsCellSelect(4, 1));
    EXPECT_FALSE(grid->IsCellSelect(2, 1));
    EXPECT_EQ(grid->GetCellValue(2, 1), "");
    EXPECT_EQ(grid->GetCellValue(3, 1), "r2c1");
    grid->InsertRow(50); // beyond the end: appended
    EXPECT_EQ(grid->GetRows(), 10);
}

TEST_F(GridOps, InsertAndExchangeWhileEditingKeepWhatWasTyped) {
    Make(400, 300, 8, 3);
    Fill();
    Show();
    grid->SetFocusRow(3);
    grid->SetAllowEdit(true);
    LineOf(1)->setText("typed");
    // The edited row slides from 3 to 4 with its text still in the editor, so cell and editor must
    // both answer for the new index.
    grid->InsertRow(0);
    EXPECT_EQ(grid->GetFocusRow(), 4);
    EXPECT_EQ(grid->GetCellValue(4, 1), "typed");
    EXPECT_EQ(LineOf(1)->text(), "typed");
    EXPECT_EQ(LineOf(2)->text(), "r3c2");

    LineOf(2)->setText("typed too");
    // The focus keeps its index while the records change places. Row 6 was row 5 before the
    // insertion at 0, hence the r5 texts that now arrive in row 4.
    grid->ExchangeRow(4, 6);
    EXPECT_EQ(grid->GetFocusRow(), 4);
    EXPECT_EQ(grid->GetCellValue(6, 2), "typed too"); // the typed row moved
    EXPECT_EQ(LineOf(1)->text(), "r5c1");             // the editors show the row now under them
    EXPECT_EQ(grid->GetCellValue(4, 1), "r5c1");
}

TEST_F(GridOps, ExchangeRowSwapsTheWholeRecords) {
    Make(400, 300, 5, 3);
    Fill();
    // Height, data word and cell colour sit beside the texts in a row, so together they show that
    // more than the texts is exchanged.
    grid->SetRowHeight(1, 40);
    grid->SetRowData(1, 11);
    grid->SetCellBackColor(1, 1, RGB(1, 2, 3));
    grid->ExchangeRow(1, 3);
    EXPECT_EQ(grid->GetRowHeight(3), 40);
    EXPECT_EQ(grid->GetRowData(3), 11u);
    EXPECT_EQ(grid->GetCellBackColor(3, 1), RGB(1, 2, 3));
    EXPECT_EQ(grid->GetCellValue(1, 2), "r3c2");
}

TEST_F(GridOps, SetTopRowStopsAtTheScrollRange) {
    Make(400, 4 + 6 * RowHeight(), 30, 3);
    ASSERT_FALSE(grid->VScrollBar()->isHidden());
    EXPECT_EQ(grid->SetTopRow(5), 5);
    // The bar counts from the first scrollable row: with one fixed row, top row 5 is value 4.
    EXPECT_EQ(grid->VScrollBar()->value(), 4);
    // The return value is the row really reached, so a request for 1000 comes back as the last
    // position of the bar.
    const int last = grid->SetTopRow(1000);
    EXPECT_EQ(last - grid->GetFixRows(), grid->VScrollBar()->maximum());
    Make(400, 300, 3, 3); // no bar: the first scrollable row
    EXPECT_EQ(grid->SetTopRow(2), 1);
}

TEST_F(GridOps, UnComGroupDissolvesTheWholeBlock) {
    Make(400, 300, 6, 5);
    grid->ComCell(1, 1, 2 | 8); // (1,1) joined to its right and lower neighbours
    grid->ComCell(1, 3, 8);     // a block of its own
    // (2,1) is a member and not the main cell, so the call below also shows that a block can be
    // dissolved from any of its cells tried here.
    ASSERT_TRUE(grid->IsComPertainCell(2, 1));
    grid->UnComGroup(2, 1);
    // The points hold column, then row: QPoint(2, 1) is row 1, column 2.
    for (QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2)})
        EXPECT_EQ(grid->GetCellComStatus(cell.y(), cell.x()), 0) << cell.y() << "," << cell.x();
    EXPECT_TRUE(grid->IsComPertainCell(2, 3)); // the other block stays
}

TEST_F(GridOps, SetFocusCellLeavesTheSelectionAndReportsTheMove) {
    struct Changes : ICorvaneGrid {
        void OnGridChangeSel(int, int r, int c) override { seen.append(QPoint(c, r)); }
        QList<QPoint> seen;
    } changes;
    Make(400, 300, 6, 4);
    grid->SetInterface(&changes);
    grid->SetRowSelect(2);
    // Moves the focus to row 4 while row 2 stays selected, as the two are kept apart.
    grid->SetFocusCell(4, 2);
    grid->SetFocusCell(4, 2); // already there: nothing
    EXPECT_EQ(grid->GetFocusRow(), 4);
    EXPECT_TRUE(grid->IsCellSelect(2, 1));
    EXPECT_FALSE(grid->IsCellSelect(4, 2));
    // The report names the cell that was left. Nothing had the focus before, hence -1 for both,
    // and the single entry shows that the repeated call was silent.
    EXPECT_EQ(changes.seen, QList<QPoint>({QPoint(-1, -1)}));
}

} // namespace
