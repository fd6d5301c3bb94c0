/*
 * Lays out small grids with known sizes and compares the recorded drawing calls, in micrometres,
 * with coordinates worked out by hand. Each test sets up a grid on the fixture's control, then
 * PrintAll builds the pages and draws each one into its own recorder, where the test looks up
 * texts, fills and lines. Table numbers select the part of the grid: 0 is the body, 1 the head of
 * the first page, 2 the tail of the last, 3 and 4 the head and foot repeated on each page. Grid
 * settings have to be made before PrintAll, because the layout is built there.
 */
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintPage.h"
#include "controls/print/tests/PrintFixture.h"
#include "controls/print/tests/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace VQPrint;
using printtest::Line;
using printtest::RecordingDevice;

namespace {

// Layout of the fixture's grid: columns 10000 wide, rules 10, rows 6000 high, left edge 0.
constexpr int Col(int j) {
    return j * 10010;
} // band start of vertical rule j
// A rule is recorded by its centre line, so half of the 10 wide band is added: rule 1 covers 10010
// to 10020 and is found at 10015.
constexpr int VLine(int j) {
    return Col(j) + 5;
} // its line
constexpr int RuleTop(int r) {
    return r * 6010;
} // body row r, body alone on page 0
constexpr int HLine(int r) {
    return RuleTop(r) + 5;
}
// Rows begin below the whole rule band, so row 1 starts at 6010 + 10 = 6020 and ends at 12020,
// where the next rule begins.
constexpr int RowTop(int r) {
    return RuleTop(r) + 10;
}

} // namespace

class GridDraw : public printtest::PrintFixture {
protected:
    // With import unit 1 the numbers passed in are micrometres, so a width of 10000 is 10000 in
    // the results too. The columns are made before their widths are set, since a width for a
    // column that does not exist yet would have nowhere to go. Only the body gets rows; tests that
    // need heads or feet add them.
    CGridACPtObj* MakeGrid(int cols, int bodyRows, short align = 1) {
        ctrl.SetImportUnit(1);
        CGridACPtObj* grid = ctrl.AddGrid(0, 0, 0, 0, align);
        grid->SetCols(cols);
        for (int c = 0; c < cols; ++c)
            grid->SetColWidth(c, 10000);
        grid->SetRows(bodyRows, 0);
        return grid;
    }
    std::vector<RecordingDevice> PrintAll() {
        // This has to be EXPECT, because a fatal ASSERT returns without a value and cannot be used
        // in a function that returns one. The call also builds the page list, so the recorders can
        // be counted only after it.
        EXPECT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
        std::vector<RecordingDevice> pages(ctrl.GetPageList().size());
        for (size_t i = 0; i < pages.size(); ++i)
            ctrl.GetPageList()[i]->DrawPrinting(&pages[i]);
        return pages;
    }
    CPrintCtrl ctrl;
};

TEST_F(GridDraw, CentredGridStartsHalfTheFreeWidthFromTheEdge) {
    ctrl.SetImportUnit(1);
    CGridACPtObj* grid = ctrl.AddGrid(0, 0, 0, 0, 0);
    grid->SetCols(1);
    grid->SetColWidth(0, 149980); // with its two rules 150000 on a page 210000 wide
    grid->SetRows(1, 0);
    const auto pages = PrintAll();
    const auto top = pages[0].HorizontalAt(5);
    ASSERT_EQ(top.size(), 1u);
    // The free width is 210000 - 150000 = 60000, and half of it lies to the left. The line starts
    // at the outer edge of the left rule but ends at the centre of the right one, hence the last +
    // 5.
    EXPECT_EQ(top[0].x1, 30000);
    EXPECT_EQ(top[0].x2, 30000 + 10 + 149980 + 5);
}

TEST_F(GridDraw, CellsDrawTheirTextInsideThePaddingsAndFillOnlyOtherColours) {
    CGridACPtObj* grid = MakeGrid(3, 2);
    // Two paddings of 500 need 1000, more than the 800 available. The right edge would come out
    // left of the left edge, so the text rectangle is expected to shrink to width zero instead of
    // turning inside out.
    grid->SetColWidth(2, 800); // narrower than its paddings
    grid->SetCellValue(0, 0, QStringLiteral("a"), 0);
    grid->SetCellValue(1, 1, QStringLiteral("b"), 0);
    grid->SetCellValue(1, 2, QStringLiteral("c"), 0);
    grid->SetCellHorzAlignment(1, 1, 2, 0);
    // Vertical alignment 1 is top. DT_TOP has the value 0, so the expected format of "b" shows no
    // vertical flag at all.
    grid->SetRowVertAlignment(1, 1, 0);
    grid->SetCellBackColor(1, 1, RGB(200, 0, 0), 0);
    // An explicitly set default colour must not produce a fill, which is why exactly one fill is
    // expected below although two cells had a colour set.
    grid->SetCellBackColor(0, 0, grid->GetDefaultBackColor(), 0);
    const auto pages = PrintAll();
    const RecordingDevice& page = pages[0];
    const auto* a = page.FindText(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, (RECT{510, RowTop(0) + 500, 9510, RowTop(0) + 5500}));
    EXPECT_EQ(a->format, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const auto* b = page.FindText(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->format, DT_SINGLELINE | DT_RIGHT);
    const auto* c = page.FindText(QStringLiteral("c"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rect.left, Col(2) + 10 + 500);
    EXPECT_EQ(c->rect.right, c->rect.left);
    ASSERT_EQ(page.fills.size(), 1u);
    // The fill covers the cell between its rules and ignores the paddings: 10020 to 20020 across,
    // while a text in the same cell would start at 10520.
    EXPECT_EQ(page.fills[0].rect, (RECT{Col(1) + 10, RowTop(1), Col(1) + 10010, RowTop(1) + 6000}));
    EXPECT_EQ(page.fills[0].colour, RGB(200, 0, 0));
}

TEST_F(GridDraw, CombinedRangeIsOneCellWithoutInnerRules) {
    CGridACPtObj* grid = MakeGrid(3, 5);
    grid->SetCellValue(2, 1, QStringLiteral("A"), 0);
    grid->SetCellValue(3, 2, QStringLiteral("hidden"), 0);
    grid->SetCellBackColor(2, 1, RGB(0, 200, 0), 0);
    // Alignment and weight are set on the last cell of the range, text and colour on the first.
    // The combined cell is expected to take text and fill from (2, 1) but alignment and font from
    // (3, 2), so the two corners must not be mixed up.
    grid->SetCellHorzAlignment(3, 2, 2, 0);
    grid->SetCellFontWeight(3, 2, 700, 0);
    grid->ComCell(2, 1, 3, 2, 0, 0, 0);
    const auto pages = PrintAll();
    const RecordingDevice& page = pages[0];
    EXPECT_EQ(page.FindText(QStringLiteral("hidden")), nullptr);
    int shown = 0;
    for (const auto& t : page.texts)
        shown += t.text == QStringLiteral("A");
    ASSERT_EQ(shown, 1);
    const auto* a = page.FindText(QStringLiteral("A"));
    // The rectangle spans both columns and both rows including the rules between them, less 500 on
    // each side: 10520 to 29530 across and 12530 to 23540 down.
    EXPECT_EQ(a->rect, (RECT{Col(1) + 510, RowTop(2) + 500, Col(3) - 500, RowTop(4) - 510}));
    EXPECT_EQ(a->format, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    EXPECT_EQ(a->font.lfWeight, 700);
    ASSERT_EQ(page.fills.size(), 1u);
    EXPECT_EQ(page.fills[0].rect, (RECT{Col(1) + 10, RowTop(2), Col(3), RowTop(3) + 6000}));
    // Between rows 2 and 3 only column 0 has a rule; beside rows 2 and 3 rule 2 is left out.
    EXPECT_EQ(page.HorizontalAt(HLine(3)),
              (std::vector<Line>{{0, HLine(3), VLine(1), HLine(3), 10}}));
    EXPECT_EQ(page.VerticalAt(VLine(2)),
              (std::vector<Line>{{VLine(2), HLine(0), VLine(2), HLine(2), 10},
                                 {VLine(2), HLine(4), VLine(2), HLine(5), 10}}));
    EXPECT_EQ(page.VerticalAt(VLine(1)).size(), 1u);
}

TEST_F(GridDraw, CombinedRangeAcrossAPageBreakShowsTheAnchorOnBothPages) {
    CGridACPtObj* grid = MakeGrid(2, 4);
    for (int r = 0; r < 4; ++r)
        grid->SetRowHeight(r, 100000, 0);
    grid->SetCellValue(1, 0, QStringLiteral("X"), 0);
    grid->ComCell(1, 0, 2, 1, 0, 0, 0);
    const auto pages = PrintAll();
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        int shown = 0;
        for (const auto& t : page.texts)
            shown += t.text == QStringLiteral("X");
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(GridDraw, EmptyBodyDrawsHeadsFootAndTailInPageOrder) {
    CGridACPtObj* grid = MakeGrid(2, 0);
    for (short t : {1, 2, 3, 4}) {
        grid->SetRows(1, t);
        grid->SetCellValue(0, 0, QStringLiteral("t%1").arg(t), t);
    }
    // With no body rows the page head and the page foot meet directly, so the rule between tables
    // 3 and 4 is the one that gets drawn.
    grid->SetHorzLineWidthBothTable(50, 3, 4);
    const auto pages = PrintAll();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<QString> order;
    for (const auto& t : pages[0].texts)
        if (!t.text.isEmpty())
            order.push_back(t.text);
    EXPECT_EQ(order, (std::vector<QString>{"t1", "t3", "t4", "t2"}));
    // t1 and t3 take 6010 each below the top edge; the 50-wide rule lies at 12020 + 25.
    const auto between = pages[0].HorizontalAt(12020 + 25);
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(between[0].width, 50);
    EXPECT_EQ(pages[0].FindText("t4")->rect.top, 12020 + 50 + 500);
}

TEST_F(GridDraw, LaterPagesRepeatTheHeadAndFootAndTakeTheHeadsRuleAboveTheBody) {
    CGridACPtObj* grid = MakeGrid(2, 120);
    for (int r = 0; r < 120; ++r)
        grid->SetHorzLineWidth(r, 40, 0);
    for (short t : {1, 2, 3, 4}) {
        grid->SetRows(1, t);
        grid->SetCellValue(0, 0, QStringLiteral("t%1").arg(t), t);
    }
    // Table 3 has one row, so rule index 1 is its closing rule. It competes with the 40 wide rule
    // above the body row that opens the page, and the head's 70 is expected to win.
    grid->SetHorzLineWidth(1, 70, 3);
    const auto pages = PrintAll();
    ASSERT_GE(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool first = i == 0, last = i + 1 == pages.size();
        EXPECT_EQ(pages[i].FindText("t1") != nullptr, first) << i;
        EXPECT_NE(pages[i].FindText("t3"), nullptr) << i;
        EXPECT_NE(pages[i].FindText("t4"), nullptr) << i;
        EXPECT_EQ(pages[i].FindText("t2") != nullptr, last) << i;
    }
    // On page 1 the head sits at the top (its own top rule 10), then the 70 rule.
    const auto below = pages[1].HorizontalAt(6010 + 35);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].width, 70);
}

TEST_F(GridDraw, BottomBorderFollowsTheCurrentRuleWidths) {
    CGridACPtObj* grid = MakeGrid(2, 1);
    grid->SetVertLineWidth(1, 100, 0);
    grid->SetHorzLineWidth(1, 30, 0);
    const auto pages = PrintAll();
    // The bottom rule is 30 wide and starts below the top rule and the row, so its centre is at
    // 6025. Its two segments meet at the centre of the 100 wide vertical rule, 10010 + 50 = 10060;
    // with stale widths that joint would lie elsewhere.
    const int y = 10 + 6000 + 15;
    EXPECT_EQ(pages[0].HorizontalAt(y),
              (std::vector<Line>{{0, y, 10 + 10000 + 50, y, 30},
                                 {10 + 10000 + 50, y, 10 + 10000 + 100 + 10000 + 5, y, 30}}));
}
