/*
 * Checks the bar positions that StepProgress sends to its sink for different ranges and row
 * totals. The expected values follow one rule: the start of the range plus rows done times scale,
 * cut to a whole number, at every tenth row. Finish then reports the start plus the full span.
 */
#include "upgrade/StepProgress.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Recorded {
    std::vector<int> positions;
    // The sink keeps a pointer to this object, which must therefore outlive the progress using it.
    migrava::StepProgress::Sink Sink() {
        return [this](int p) { positions.push_back(p); };
    }
};

TEST(StepProgress, TwentyFiveRowsAtScaleTwoMoveTheBarAtEveryTenthRow) {
    Recorded r;
    migrava::StepProgress progress(0, 99, r.Sink());
    progress.SetTotal(50); // span 100 over 50 rows: scale 2
    EXPECT_DOUBLE_EQ(progress.Scale(), 2.0);
    for (int i = 0; i < 25; ++i)
        progress.RowDone();
    EXPECT_EQ(progress.Counter(), 25);
    // Rows 10 and 20 give 20 and 40; the last five rows report nothing.
    EXPECT_EQ(r.positions, (std::vector<int>{20, 40}));
}

TEST(StepProgress, StepOf250RowsEndsFullAndTruncatesTowardZero) {
    Recorded r;
    migrava::StepProgress progress(0, 99, r.Sink());
    progress.SetTotal(250);
    for (int i = 0; i < 250; ++i)
        progress.RowDone();
    progress.Finish();
    // 25 reports from tenth rows and one from Finish. It is an ASSERT because the lines below
    // index into the list.
    ASSERT_EQ(r.positions.size(), 26u);
    EXPECT_EQ(r.positions[0], 4);
    EXPECT_EQ(r.positions[1], 8);
    EXPECT_EQ(r.positions.back(), 100);

    Recorded thirds;
    migrava::StepProgress odd(0, 99, thirds.Sink());
    odd.SetTotal(30); // scale 3.33…
    for (int i = 0; i < 10; ++i)
        odd.RowDone();
    EXPECT_EQ(thirds.positions, (std::vector<int>{33}));
}

TEST(StepProgress, FewerThanTenRowsMoveTheBarOnlyAtTheEnd) {
    Recorded r;
    migrava::StepProgress progress(0, 99, r.Sink());
    progress.SetTotal(7);
    for (int i = 0; i < 7; ++i)
        progress.RowDone();
    EXPECT_TRUE(r.positions.empty());
    progress.Finish();
    EXPECT_EQ(r.positions, (std::vector<int>{100}));
}

TEST(StepProgress, StepWithoutRowsEndsFullWithoutDividingByZero) {
    Recorded r;
    // The span is 59 - 10 + 1 = 50, so Finish reports 10 + 50 = 60.
    migrava::StepProgress progress(10, 59, r.Sink());
    progress.SetTotal(0);
    EXPECT_DOUBLE_EQ(progress.Scale(), 0.0);
    progress.Finish();
    EXPECT_EQ(r.positions, (std::vector<int>{60}));
}

TEST(StepProgress, RangeOffsetsThePositions) {
    Recorded r;
    migrava::StepProgress progress(50, 99, r.Sink());
    progress.SetTotal(100); // span 50: scale 0.5
    for (int i = 0; i < 20; ++i)
        progress.RowDone();
    // Ten rows at scale 0.5 move the bar by 5 from its start at 50.
    EXPECT_EQ(r.positions, (std::vector<int>{55, 60}));
}

} // namespace
