// Pagination of the grid print object: the body is split by whole rows; the heads, the foot
// and the tail are fixed pieces around the body rows of each page.
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintPage.h"

namespace VQPrint {

// Splits the body into pages by whole rows and hands the slices to the pages. CutPage is the
// single source of the split: GetExistPageBound derives page numbers from it, and JoinPage runs it
// again to build the items, so both agree while the grid is unchanged. Nothing is cached, and the
// page height must not be zero because the position is divided by it.
void CGridACPtObj::CutPage(int& nFirstPage, std::vector<int>& starts) const {
    starts.clear();
    const int P = GetPageMicHeight();
    const int band = P - m_nTopMargin - m_nBottomMargin;
    const int y = m_nY;
    auto R = [this](short up, short down) { return GetHorzLineMaxMicWidthBothTable(up, down); };
    auto H = [this](short t) { return GetTableMicHeight(t); };
    const bool has1 = GetRows(1) > 0, has2 = GetRows(2) > 0, has3 = GetRows(3) > 0,
               has4 = GetRows(4) > 0;

    int head1 = 0;
    if (has1)
        head1 = R(-1, 1) + H(1) + (has3 ? R(1, 3) + H(3) : 0);
    else if (has3)
        head1 = R(-1, 3) + H(3);
    const int headN = has3 ? R(-1, 3) + H(3) : 0;
    const int foot = has4 ? H(4) + R(4, -1) : 0;
    const int above1 = has3 ? R(3, 0) : has1 ? R(1, 0) : R(-1, 0);
    const int aboveN = has3 ? R(3, 0) : R(-1, 0);
    const int below = has4 ? R(0, 4) : R(0, -1);
    const int belowLast = has4 ? R(0, 4) : has2 ? R(0, 2) : R(0, -1);

    nFirstPage = y / P + m_nBasePage;
    const int n = GetRows(0);
    if (n == 0) {
        // An empty body still yields one start, so the grid gets one slice.
        starts.push_back(0);
        return;
    }
    auto h = [this](int r) { return GetRowMicHeight(0, r); };
    auto L = [this](int i) { return HorzRuleMaxWidth(0, i); };
    int r = 0;
    while (r < n) {
        starts.push_back(r);
        int room = 0;
        if (r == 0) {
            room = P - (y % P) - m_nBottomMargin - foot - head1 - above1;
            if (head1 > P - ((y % P) - m_nTopMargin))
                ++nFirstPage;
        } else {
            room = band - aboveN - foot - headN;
        }
        // The first row is taken without a fit test, so a row taller than the page gets a page and
        // the loop always advances. L(r + 1) is the rule under row r.
        room -= h(r) + L(r + 1);
        ++r;
        if (room <= 0)
            continue;
        while (r < n) {
            room -= h(r) + L(r + 1);
            // At least 1 must remain after the rule below. With 20000 free, rows of 6000 and rules
            // of 10, three rows leave 1970 and a fourth would leave -4040, so it starts the next
            // page.
            if (room - (r == n - 1 ? belowLast : below) < 1)
                break;
            ++r;
        }
    }
}

void CGridACPtObj::GetExistPageBound(int& nFirst, int& nLast) const {
    int first = 0;
    std::vector<int> starts;
    CutPage(first, starts);
    nLast = first + static_cast<int>(starts.size()) - 1;
    // Clamped after nLast is computed: three slices from page -1 give bounds 0 and 1.
    nFirst = first < 0 ? 0 : first;
}

void CGridACPtObj::JoinPage(PageList& pages, int) {
    int first = 0;
    std::vector<int> starts;
    CutPage(first, starts);
    const int n = GetRows(0);
    size_t k0 = 0;
    if (first < 0) {
        // Slices before page 0 are dropped: with first at -2 and five starts, the third slice
        // lands on page 0.
        k0 = std::min(static_cast<size_t>(-first), starts.size());
        first = 0;
    }
    const int P = GetPageMicHeight();
    for (size_t k = k0; k < starts.size(); ++k) {
        const int kept = static_cast<int>(k - k0);
        const int index = first + kept;
        if (index >= static_cast<int>(pages.size()))
            break;
        const bool last = k + 1 == starts.size();
        // A slice ends just before the next start: starts 0, 3, 6 with eight rows give 0 to 2, 3
        // to 5 and 6 to 7.
        const int lastRow = last ? n - 1 : starts[k + 1] - 1;
        const int top = kept == 0 ? m_nY % P : m_nTopMargin;
        pages[index]->AddItem(std::make_unique<CGridPageItem>(this, pages[index].get(), top,
                                                              starts[k], lastRow, kept == 0, last));
    }
}

} // namespace VQPrint
