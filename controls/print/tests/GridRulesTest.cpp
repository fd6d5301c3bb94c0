#include "controls/print/GridPrintObject.h"
#include "controls/print/tests/PrintFixture.h"

#include <gtest/gtest.h>

using namespace VQPrint;

class GridRules : public printtest::PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        ctrl.SetImportUnit(1);
        grid = ctrl.AddGrid(0, 0, 0, 0, 0);
        grid->SetCols(3);
    }
    CPrintCtrl ctrl;
    CGridACPtObj* grid = nullptr;
};

TEST_F(GridRules, WithoutGroupsTheTableOfHigherRankDecides) {
    grid->SetRows(2, 0);
    grid->SetRows(1, 1);
    grid->SetRows(1, 3);
    grid->SetRows(1, 4);
    grid->SetHorzLineWidth(0, 40, 0); // body's first top rule
    grid->SetHorzLineWidth(1, 70, 3); // page head's closing rule
    grid->SetHorzLineWidth(0, 25, 4); // page foot's top rule
    grid->SetHorzLineWidth(2, 90, 0); // body's closing rule
    const struct {
        short up, down;
        int width;
    } cases[] = {
        {3, 0, 70},  // the head's closing rule wins over the body
        {-1, 0, 40}, // the top edge takes the first table's top rule
        {0, 4, 25},  // the foot wins over the body
        {0, -1, 90}, // the bottom edge takes the last table's closing rule
        {1, 3, 10},  // table 1 wins: its closing rule, the default
        {2, 0, 0},   // an empty table meets nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid->GetHorzLineSectMicWidthBothTable(1, c.up, c.down), c.width)
            << c.up << "/" << c.down;
    grid->SetHorzLineWidthBothTable(55, 3, 0);
    EXPECT_EQ(grid->GetHorzLineSectMicWidthBothTable(1, 3, 0), 55);
    EXPECT_EQ(grid->GetHorzLineMaxMicWidthBothTable(3, 0), 55);
}

TEST_F(GridRules, RuleBetweenEmptyTablesIsZero) {
    grid->SetRows(1, 3);
    EXPECT_EQ(grid->GetHorzLineSectMicWidthBothTable(0, 1, 3), 0);
    grid->SetRows(1, 1);
    EXPECT_EQ(grid->GetHorzLineSectMicWidthBothTable(0, 1, 3), 10);
}

TEST_F(GridRules, GroupMadeBeforeMoreColumnsGivesItsWidthBeyondItsSegments) {
    grid->SetRows(1, 0);
    grid->SetHorzLineWidthBothTable(33, -1, 0);
    grid->SetCols(6);
    EXPECT_EQ(grid->GetHorzLineSectMicWidthBothTable(5, -1, 0), 33);
    EXPECT_EQ(grid->GetHorzLineMaxMicWidthBothTable(-1, 0), 33);
}

TEST_F(GridRules, VerticalLayoutWidthFollowsTheTablesThatHaveRows) {
    grid->SetVertLineWidth(1, 80, 0); // no table has rows yet
    EXPECT_EQ(grid->GetVertLineLayoutWidth(1), 0);
    grid->SetRows(2, 0);
    grid->SetRows(1, 3);
    grid->SetVertLineWidth(1, 80, 0);
    EXPECT_EQ(grid->GetVertLineLayoutWidth(1), 80);
    grid->SetVertLineWidth(3, 60, -2); // closing rule of every table
    EXPECT_EQ(grid->GetVertLineLayoutWidth(3), 60);
    EXPECT_EQ(grid->VertSegmentWidth(3, 3, 0), 60);
    EXPECT_EQ(grid->VertSegmentWidth(1, 3, 0), 0); // table 1 has no rows
    grid->SetVertLineWidth(9, 60, 0);              // beyond the columns: ignored
    grid->SetVertLineWidth(1, 60, -3);             // not accepted
    EXPECT_EQ(grid->GetVertLineLayoutWidth(1), 80);
    EXPECT_EQ(grid->GetGridMicWidth(), 10 + 20000 + 80 + 20000 + 10 + 20000 + 60);
}

TEST_F(GridRules, HorizontalRuleAtTheRowCountIsTheClosingRule) {
    grid->SetRows(2, 0);
    grid->SetHorzLineWidth(2, 45, 0);
    EXPECT_EQ(grid->HorzSegmentWidth(0, 2, 0), 45);
    EXPECT_EQ(grid->HorzRuleMaxWidth(0, 2), 45);
    grid->SetHorzLineWidth(1, 30, 0);
    EXPECT_EQ(grid->HorzRuleMaxWidth(0, 1), 30);
    EXPECT_EQ(grid->GetTableMicHeight(0), 6000 + 30 + 6000);
    grid->SetHorzLineWidth(0, 30, -2); // not accepted
    EXPECT_EQ(grid->HorzRuleMaxWidth(0, 0), 10);
}
