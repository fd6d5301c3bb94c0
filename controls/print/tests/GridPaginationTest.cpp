/*
 * Checks on which page each grid row lands, with expected breaks calculated from an A4 height of
 * 297000 micrometres. Some tests call CutPage directly and look only at the first row of each
 * page; others build the pages and read the grid slices placed on them. Default rows take 6010
 * each including one rule, and the top rule, margins, heads and feet reduce the room. Several
 * cases sit exactly on a limit, so a change of one micrometre in the calculation shows.
 */
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintPage.h"
#include "controls/print/tests/PrintFixture.h"

#include <gtest/gtest.h>

using namespace VQPrint;

namespace {
constexpr int P = 297000; // A4 height in micrometres
}

class GridPagination : public printtest::PrintFixture {
protected:
    // The grid gets columns but no rows. The vertical position counts from the top of page 0
    // across all pages, while top and bottom are the margins that apply within a page.
    CGridACPtObj* MakeGrid(int y, int top, int bottom) {
        ctrl.SetImportUnit(1);
        CGridACPtObj* grid = ctrl.AddGrid(0, y, top, bottom, 0);
        grid->SetCols(2);
        return grid;
    }
    std::vector<int> Starts(const CGridACPtObj* grid, int* first = nullptr) {
        int f = 0;
        std::vector<int> starts;
        // CutPage delivers two results: the page on which the grid begins and the first row of
        // each page from there on.
        grid->CutPage(f, starts);
        if (first)
            *first = f;
        return starts;
    }
    // The grid slices on each page, as (page, first row, last row, top).
    std::vector<std::array<int, 4>> Slices() {
        std::vector<std::array<int, 4>> out;
        for (const auto& page : ctrl.GetPageList())
            for (const auto& item : page->GetItems())
                if (auto* s = dynamic_cast<CGridPageItem*>(item.get()))
                    out.push_back(
                        {page->GetIndex(), s->GetFirstRow(), s->GetLastRow(), s->GetTop()});
        return out;
    }
    CPrintCtrl ctrl;
};

TEST_F(GridPagination, EmptyBodyStillOccupiesOnePageWithBothFlags) {
    CGridACPtObj* grid = MakeGrid(0, 0, 0);
    grid->SetRows(1, 3);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    ASSERT_EQ(ctrl.GetPages(), 1);
    const auto& items = ctrl.GetPageList()[0]->GetItems();
    ASSERT_EQ(items.size(), 1u);
    auto* slice = dynamic_cast<CGridPageItem*>(items[0].get());
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->GetFirstRow(), 0);
    // The last row is inclusive, so -1 after a first row of 0 marks a slice without body rows. It
    // must exist all the same, or the head in table 3 would have no page to be drawn on.
    EXPECT_EQ(slice->GetLastRow(), -1);
    EXPECT_TRUE(slice->IsFirstPage());
    EXPECT_TRUE(slice->IsLastPage());
}

TEST_F(GridPagination, OversizeRowStandsAloneOnItsPage) {
    CGridACPtObj* grid = MakeGrid(0, 0, 0);
    grid->SetRows(4, 0);
    grid->SetRowHeight(0, 100000, 0);
    // Row 1 is higher than a whole page and fits nowhere. It must still be placed, or paging would
    // never get past it, and row 2 starts the next page.
    grid->SetRowHeight(1, 400000, 0);
    EXPECT_EQ(Starts(grid), (std::vector<int>{0, 1, 2}));
}

TEST_F(GridPagination, RowStaysOnlyWhileOneMicrometreIsLeftBesideTheClosingRule) {
    // Page 0 offers 297000 - 10 (top rule); row 0 takes 100000 + 10. The last row leaves
    // room minus its closing rule of 10 for the bottom edge's 10.
    const struct {
        // Before the last row 297000 - 10 - 100010 = 196980 are left. A height of 196959 leaves
        // 21, and 1 after the two rules of 10, so the row stays; 196960 leaves 0 and the row moves
        // to page 1.
        int lastHeight;
        std::vector<int> starts;
    } cases[] = {{196959, {0}}, {196960, {0, 1}}};
    for (const auto& c : cases) {
        CPrintCtrl local;
        local.SetImportUnit(1);
        SetDefaultPrinterFactory([] { return printtest::PdfPrinter(); });
        ASSERT_EQ(local.CreatePrinterDeviceDefaults(), 1);
        CGridACPtObj* grid = local.AddGrid(0, 0, 0, 0, 0);
        grid->SetCols(2);
        grid->SetRows(2, 0);
        grid->SetRowHeight(0, 100000, 0);
        grid->SetRowHeight(1, c.lastHeight, 0);
        EXPECT_EQ(Starts(grid), c.starts) << c.lastHeight;
    }
}

TEST_F(GridPagination, GridBelowThreePagesStartsOnPageThreeAndLaterPagesAtTheTopMargin) {
    // The position lies 1000 below the top of page 3. The first slice starts there and not at the
    // top margin of 20000, which applies from page 4 on.
    CGridACPtObj* grid = MakeGrid(3 * P + 1000, 20000, 15000);
    grid->SetRows(60, 0);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    int first = 0, last = 0;
    grid->GetExistPageBound(first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
    // Page 3 holds (297000 - 1000 - 15000 - 10) / 6010 rows = 46; page 4 the rest.
    EXPECT_EQ(Slices(), (std::vector<std::array<int, 4>>{{3, 0, 45, 1000}, {4, 46, 59, 20000}}));
}

TEST_F(GridPagination, FirstPageHeadsTooHighMoveTheGridOnePageLater) {
    CGridACPtObj* grid = MakeGrid(250000, 10000, 0);
    grid->SetRows(1, 0);
    grid->SetRows(1, 1);
    grid->SetRowHeight(0, 56990, 1); // with the top rule 57000 = P - (250000 - 10000): fits
    int first = 0, last = 0;
    grid->GetExistPageBound(first, last);
    EXPECT_EQ(first, 0);
    // One micrometre more makes 57001 against a limit of 57000, so the whole grid moves on and its
    // heads are not split from it.
    grid->SetRowHeight(0, 56991, 1);
    grid->GetExistPageBound(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
}

TEST_F(GridPagination, HeadAndFootReduceTheRoomOfEveryPage) {
    CGridACPtObj* grid = MakeGrid(0, 0, 0);
    grid->SetRows(100, 0);
    // Without heads (297000 - 10) / 6010 gives 49 full rows a page, the figure to compare with the
    // 45 below.
    EXPECT_EQ(Starts(grid), (std::vector<int>{0, 49, 98}));
    grid->SetRows(2, 3);
    grid->SetRows(2, 4);
    // Head and foot take 12020 each (two rows, the rule between, the outer rule); with the
    // rule below the head 272950 are left: 45 rows of 6010 and the 10 of the rule below.
    EXPECT_EQ(Starts(grid), (std::vector<int>{0, 45, 90}));
}

TEST_F(GridPagination, RowsBeforePageZeroAreNotPlaced) {
    CGridACPtObj* grid = MakeGrid(0, 0, 0);
    // The base page shifts the whole grid up by one page. Its first 49 rows fall on page -1 and
    // are left out, so page 0 begins with row 49 and the reported bounds start at 0 rather than
    // -1.
    grid->m_nBasePage = -1;
    grid->SetRows(60, 0);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    int first = 0, last = 0;
    grid->GetExistPageBound(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    const auto slices = Slices();
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0][0], 0);
    EXPECT_EQ(slices[0][1], 49);
}
