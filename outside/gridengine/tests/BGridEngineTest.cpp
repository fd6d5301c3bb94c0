/*
 * Checks the engine's counts, texts and sizes through its public methods. Each test starts with an
 * empty engine, and two of them shrink and regrow the table to show that dropped content does not
 * come back.
 */
#include "outside/gridengine/BGridEngine.h"

#include <gtest/gtest.h>

TEST(BGridEngine, GivesBackTheCountsLastSet) {
    BGridEngine engine;
    EXPECT_EQ(engine.GetRows(), 0);
    engine.SetRows(2);
    engine.SetCols(5);
    EXPECT_EQ(engine.GetRows(), 2);
    EXPECT_EQ(engine.GetCols(), 5);
    engine.SetRows(-3);
    EXPECT_EQ(engine.GetRows(), 0);
    engine.SetRows(2000000000); // nothing is allocated for empty cells
    EXPECT_EQ(engine.GetRows(), 2000000000);
}

TEST(BGridEngine, KeepsTextsInsideTheTableOnly) {
    BGridEngine engine;
    engine.SetRows(1);
    engine.SetCols(2);
    // AddRow returns the old count: one row gives index 1, then 2. Three rows exist afterwards, so
    // row 3 below is outside.
    EXPECT_EQ(engine.AddRow(), 1);
    EXPECT_EQ(engine.AddRow(), 2);
    engine.SetCellText(0, 1, QStringLiteral("姓名"));
    engine.SetCellText(2, 0, QStringLiteral("张三"));
    engine.SetCellText(3, 0, QStringLiteral("outside"));
    engine.SetCellText(0, -1, QStringLiteral("outside"));
    EXPECT_EQ(engine.GetCellText(0, 1), QStringLiteral("姓名"));
    EXPECT_EQ(engine.GetCellText(2, 0), QStringLiteral("张三"));
    EXPECT_EQ(engine.GetCellText(1, 1), QString());
    EXPECT_EQ(engine.GetCellText(3, 0), QString());

    // If shrinking only hid the cell, its text would reappear once the second column is back.
    engine.SetCols(1); // shrinking drops the cells outside
    engine.SetCols(2);
    EXPECT_EQ(engine.GetCellText(0, 1), QString());
    EXPECT_EQ(engine.GetCellText(2, 0), QStringLiteral("张三"));
}

TEST(BGridEngine, WidthsAndHeightsFallBackToDefaults) {
    BGridEngine engine;
    engine.SetRows(3);
    engine.SetCols(3);
    engine.SetColWidth(1, 120);
    engine.SetRowHeight(2, 30);
    EXPECT_EQ(engine.GetColWidth(1), 120);
    EXPECT_EQ(engine.GetColWidth(0), BGridEngine::kDefaultColWidth);
    EXPECT_EQ(engine.GetRowHeight(2), 30);
    EXPECT_EQ(engine.GetRowHeight(0), BGridEngine::kDefaultRowHeight);
    // The width of 120 must be forgotten in the same way.
    engine.SetCols(1);
    engine.SetCols(3);
    EXPECT_EQ(engine.GetColWidth(1), BGridEngine::kDefaultColWidth);
}
