/*
 * Exercises the data grid through its public calls: the starting layout, the marker in column 0
 * that follows the focus row, row ids in both storage modes, and the deletion of attached records.
 * The fixture builds the grid inside a parent window, which owns it, so destroying the window
 * destroys the grid. The flag given to Make chooses between rows that carry a record object and
 * rows that carry a plain word.
 */
#include "foundation/domainctrl/ZTDataGrid.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct CountedRecord : CZTDataGrid::RowData {
    // alive counts the records of the whole process, so a test that checks it sets it to zero
    // first.
    explicit CountedRecord(long id) { nID = id, ++alive; }
    ~CountedRecord() override { --alive; }
    static inline int alive = 0;
};

struct Owner : ICorvaneGrid {
    void OnGridUpdateEdit(int) override { ++updates; }
    void OnGridChangeSel(int, int, int) override { ++changes; }
    int updates = 0, changes = 0;
};

class DataGrid : public ::testing::TestWithParam<bool> {
protected:
    // dataRows leaves out the header row: 4 data rows make GetRows() return 5.
    void Make(bool records, int dataRows) {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        grid = new CZTDataGrid(records, window.get());
        grid->setGeometry(0, 0, 380, 280);
        grid->CreateData();
        grid->SetCols(3);
        grid->SetDataRows(dataRows);
    }
    std::unique_ptr<QWidget> window;
    // Not owned here; it dangles once window is reset.
    CZTDataGrid* grid = nullptr;
};

TEST_F(DataGrid, StartsWithAHeaderRowAndANarrowMarkerColumn) {
    Make(false, 0);
    EXPECT_EQ(grid->GetRows(), 1);
    EXPECT_EQ(grid->GetFixRows(), 1);
    EXPECT_EQ(grid->GetFixCols(), 1);
    EXPECT_EQ(grid->GetColWidth(0), 20);
    grid->SetDataRows(4);
    EXPECT_EQ(grid->GetRows(), 5);
}

TEST_F(DataGrid, MarkerFollowsTheFocusRowAndOnlyEditsReachTheOwner) {
    Make(false, 6);
    Owner owner;
    EXPECT_EQ(grid->SetInterface(&owner), nullptr);
    grid->SetFocusCell(3, 1); // the first move only sets the marker
    EXPECT_EQ(grid->GetCellSign(3, 0), 1);
    grid->SetFocusCell(3, 2); // same row: nothing changes
    EXPECT_EQ(grid->GetCellSign(3, 0), 1);
    grid->SetFocusCell(5, 2);
    EXPECT_EQ(grid->GetCellSign(3, 0), 0);
    EXPECT_EQ(grid->GetCellSign(5, 0), 1);
    grid->OnUpdateEditVess();
    EXPECT_EQ(owner.updates, 1);
    EXPECT_EQ(owner.changes, 0);
    // Detaches the owner, a local that is destroyed before the fixture's grid.
    EXPECT_EQ(grid->SetInterface(nullptr), &owner);
}

TEST_P(DataGrid, RowIdsReadBackInBothModes) {
    const bool records = GetParam();
    Make(records, 3);
    for (int r = 1; r <= 3; ++r) {
        if (records)
            grid->SetRowAppendData(r, new CountedRecord(0));
        // Record mode keeps the id in the record's nID, so the record must be attached first; word
        // mode keeps it as the row data.
        grid->SetRowID(r, 100 + r);
    }
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid->GetRowID(r), 100 + r);
    if (records)
        EXPECT_EQ(grid->GetRowAppendData(2)->nID, 102);
    else
        EXPECT_EQ(grid->GetRowData(2), 102u);
}

INSTANTIATE_TEST_SUITE_P(RecordsOrWords, DataGrid, ::testing::Bool());

TEST_F(DataGrid, RecordsAreDeletedOnceByResetShrinkAndDestruction) {
    CountedRecord::alive = 0;
    Make(true, 4);
    for (int r = 1; r <= 4; ++r)
        grid->SetRowAppendData(r, new CountedRecord(r));
    // Shrinking from 4 to 2 drops rows 3 and 4 together with their records.
    grid->SetDataRows(2);
    EXPECT_EQ(CountedRecord::alive, 2);
    grid->ResetContent();
    EXPECT_EQ(CountedRecord::alive, 0);
    EXPECT_EQ(grid->GetRows(), 1);
    grid->SetDataRows(2);
    EXPECT_EQ(grid->GetRowAppendData(1), nullptr);
    grid->SetRowAppendData(0, new CountedRecord(0)); // even a header row's record
    grid->SetRowAppendData(2, new CountedRecord(7));
    window.reset();
    EXPECT_EQ(CountedRecord::alive, 0);
}

} // namespace
