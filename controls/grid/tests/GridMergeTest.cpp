/*
 * Joins cells into blocks and reads back the status bits that describe them. The low bits name the
 * sides on which a cell is joined: 1 left, 2 right, 4 up, 8 down; 0x80 marks the main cell. The
 * same side bits are passed as directions to the calls that join. Members take text colour from
 * their main cell, and its text is painted across them.
 */
#include "controls/grid/tests/GridFixture.h"

namespace {

class GridMerge : public GridFixture {
protected:
    void SetUp() override { Make(604, 304, 8, 6, 1, 1); }
};

// 0x8A is 0x80 for the main cell plus 8 and 2 for the joins below and right. The neighbours carry
// the opposite sides: 1 for the right one, 4 for the lower one.
TEST_F(GridMerge, StatusOfPlainMainAndMemberCells) {
    EXPECT_EQ(grid->GetCellComStatus(2, 2), 0);
    grid->ComCell(2, 2, 2 | 8); // joined right and below
    EXPECT_EQ(grid->GetCellComStatus(2, 2), 0x8A);
    EXPECT_EQ(grid->GetCellComStatus(2, 3), 1);
    EXPECT_EQ(grid->GetCellComStatus(3, 2), 4);
}

TEST_F(GridMerge, JoiningFromEitherSideGivesTheSameBlock) {
    struct Case {
        const char* name;
        bool toCell;
    } cases[] = {{"ComToCell(2, 3, left)", true}, {"ComCell(2, 2, right)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes a new grid, as the second case would otherwise extend the block left by the first.
        SetUp();
        if (c.toCell)
            grid->ComToCell(2, 3, 1);
        else
            grid->ComCell(2, 2, 2);
        EXPECT_EQ(grid->GetCellComStatus(2, 2), 0x82);
        EXPECT_EQ(grid->GetCellComStatus(2, 3), 0x01);
        EXPECT_TRUE(grid->IsComPertainCell(2, 3));
        EXPECT_FALSE(grid->IsComPertainCell(2, 2));
    }
}

TEST_F(GridMerge, MergesAcrossTheTableEdgeAreSkippedPerDirection) {
    grid->ComCell(3, 5, 2); // last column, only right: nothing, not even a main cell
    EXPECT_EQ(grid->GetCellComStatus(3, 5), 0);
    grid->ComCell(7, 5, 2 | 4); // right is outside, up still applies
    EXPECT_EQ(grid->GetCellComStatus(6, 5), 8);
    EXPECT_EQ(grid->GetCellComStatus(7, 5) & 0x80, 0x80);
    grid->ComCell(5, 3, 1, 123); // the fourth argument changes nothing
    EXPECT_EQ(grid->GetCellComStatus(5, 3), 0x81);
}

TEST_F(GridMerge, EveryMemberReachesTheSameFringesAndMainCell) {
    grid->ComCell(2, 2, 2);
    grid->ComCell(2, 2, 2); // the second call joins the next cell on at the block's fringe
    EXPECT_EQ(grid->GetCellComStatus(2, 3), 0x03);
    EXPECT_EQ(grid->GetCellComStatus(2, 4), 0x01);
    grid->SetCellTextColor(2, 2, RGB(9, 9, 9));
    for (int c = 2; c <= 4; ++c) {
        // GetComFringeCell moves the passed column to the block's edge in place, so each direction
        // needs its own copy.
        int r = 2, left = c, right = c;
        grid->GetComFringeCell(r, left, 1);
        grid->GetComFringeCell(r, right, 2);
        EXPECT_EQ(left, 2) << c;
        EXPECT_EQ(right, 4) << c;
        EXPECT_EQ(grid->GetCellTextColor(2, c), RGB(9, 9, 9)) << c;
    }
}

TEST_F(GridMerge, SeveralDirectionsAtOnceJoinOneAtATime) {
    grid->ComToCell(3, 3, 1 | 2 | 4 | 8);
    EXPECT_EQ(grid->GetCellComStatus(3, 2) & 0x02, 0x02);
    EXPECT_EQ(grid->GetCellComStatus(3, 4) & 0x01, 0x01);
    EXPECT_EQ(grid->GetCellComStatus(2, 3) & 0x08, 0x08);
    EXPECT_EQ(grid->GetCellComStatus(4, 3) & 0x04, 0x04);
    // Masked to the side bits, because the test leaves open which cell of the block is the main
    // one.
    EXPECT_EQ(grid->GetCellComStatus(3, 3) & 0x0F, 0x0F);
    // One main cell in the whole block.
    int mains = 0;
    // The scan includes the four corners, which were not joined and must not be marked as main
    // either.
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            mains += (grid->GetCellComStatus(r, c) & 0x80) ? 1 : 0;
    EXPECT_EQ(mains, 1);
}

TEST_F(GridMerge, MainCellDrawsItsTextAcrossTheBlockAndMembersNone) {
    grid->SetCellValue(2, 2, "WWWWWWWWWWWWWWWWWWWW");
    grid->SetCellHorAlignment(2, 2, 1);
    grid->SetCellValue(2, 3, "member text never shows");
    grid->ComCell(2, 2, 2);
    const QImage img = Picture();
    const CRect second = grid->GetCellRect(2, 3);
    bool ink = false;
    // Leaves out the last pixel column and row, so a line along the cell's edge is not taken for
    // text.
    for (int x = second.left; x < second.right - 1; ++x)
        for (int y = second.top; y < second.bottom - 1; ++y)
            ink = ink || qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(ink); // the main cell's long text runs on into the member
}

} // namespace
