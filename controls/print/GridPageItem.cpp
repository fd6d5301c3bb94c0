// Drawing one page slice of the grid print object: cell backgrounds and texts, then the
// vertical rules, the horizontal rules and the bottom border.
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintDrawContext.h"

#include <map>

namespace VQPrint {

namespace {

// Draws the grid's rows for one page, in the print object's own units. CGridPageItem::Draw finds
// the left edge and hands the row range to a SliceDrawer, which first fixes the columns in m_X and
// then stacks the rows of up to five tables in m_rows. The drawing passes that follow read these
// positions and do not move anything. Layout adds to m_rows without clearing it, so a SliceDrawer
// serves for one call of Draw.
constexpr COLORREF kBlack = 0;

// A row at its place on the page. The band above it is as thick as its widest rule segment; line
// is the middle of that band and top its lower end.
struct DrawnRow {
    short table;
    int row;
    bool firstOfTable;
    bool lastOfTable;
    int line; // y of the rule above the row
    int top;  // the row itself, rules outside
    int bottom;
    std::vector<int> segments; // widths of the rule above, per column
};

// The part of a combined range met so far on this page. The cell seen last is kept because font
// and alignment are taken from it.
struct Gathered {
    RECT cell;
    RECT text;
    short table;
    int finishRow;
    int finishCol;
};

RECT Unite(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Values other than 0 and 2 leave left and top, whose DT flags are zero. In Windows' DrawText,
// DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE.
unsigned CellFormat(int horz, int vert) {
    unsigned format = DT_SINGLELINE;
    if (horz == 0)
        format |= DT_CENTER;
    else if (horz == 2)
        format |= DT_RIGHT;
    if (vert == 0)
        format |= DT_VCENTER;
    else if (vert == 2)
        format |= DT_BOTTOM;
    return format;
}

class SliceDrawer {
public:
    SliceDrawer(const CGridACPtObj& grid, CPrintDrawContext& dc) : m_grid(grid), m_dc(dc) {}

    void Draw(int x, int top, int firstRow, int lastRow, bool firstPage, bool lastPage);

private:
    void Layout(int top, int firstRow, int lastRow, bool firstPage, bool lastPage);
    void DrawCells();
    void DrawCombined(const CGridACPtObj::ComCellData& range, const Gathered& g);
    void DrawVerticalRules();
    void DrawHorizontalRules();
    void DrawBottomBorder();
    // Where the vertical rules beside row i end: the middle of the next rule, or the bottom border
    // under the last row.
    int LineBelow(size_t i) const {
        return i + 1 < m_rows.size() ? m_rows[i + 1].line : m_bottomLine;
    }
    bool SameRange(short t, int r1, int c1, int r2, int c2) const;

    const CGridACPtObj& m_grid;
    CPrintDrawContext& m_dc;
    int m_cols = 0;
    int m_x = 0;
    std::vector<int> m_X; // start of the band of vertical rule j
    std::vector<DrawnRow> m_rows;
    short m_lastTable = -1;
    int m_bottomY = 0;
    int m_bottomLine = 0;
};

// Compares the addresses of the ranges found, so two cells outside any range are not the same
// range. The test for an empty list saves the lookups.
bool SliceDrawer::SameRange(short t, int r1, int c1, int r2, int c2) const {
    const CGridACPtObj::TableData* table = m_grid.GetTable(t);
    if (!table || table->combined.empty())
        return false;
    const auto* a = m_grid.FindComCell(t, r1, c1);
    return a && a == m_grid.FindComCell(t, r2, c2);
}

// Tables are stacked in the order 1, 3, 0, 4, 2. Table 1 appears on the first page and table 2 on
// the last, 3 and 4 on each page, and 0 gives the slice of rows asked for.
void SliceDrawer::Layout(int top, int firstRow, int lastRow, bool firstPage, bool lastPage) {
    struct Piece {
        short table;
        int first, last;
    };
    std::vector<Piece> pieces;
    if (firstPage && m_grid.GetRows(1) > 0)
        pieces.push_back({1, 0, m_grid.GetRows(1) - 1});
    if (m_grid.GetRows(3) > 0)
        pieces.push_back({3, 0, m_grid.GetRows(3) - 1});
    if (lastRow >= firstRow)
        pieces.push_back({0, firstRow, std::min(lastRow, m_grid.GetRows(0) - 1)});
    if (m_grid.GetRows(4) > 0)
        pieces.push_back({4, 0, m_grid.GetRows(4) - 1});
    if (lastPage && m_grid.GetRows(2) > 0)
        pieces.push_back({2, 0, m_grid.GetRows(2) - 1});

    int y = top;
    // -1 stands for no table above, so the first rule is taken as an outer edge.
    short upper = -1;
    for (const Piece& p : pieces) {
        for (int r = p.first; r <= p.last; ++r) {
            DrawnRow row{p.table, r, r == p.first, r == p.last, 0, 0, 0, {}};
            row.segments.resize(m_cols);
            int w = 0;
            for (int c = 0; c < m_cols; ++c) {
                // The rule above a table's first row is shared with the table before it, so its
                // width depends on both.
                row.segments[c] = r == p.first
                                      ? m_grid.GetHorzLineSectMicWidthBothTable(c, upper, p.table)
                                      : m_grid.HorzSegmentWidth(p.table, r, c);
                w = std::max(w, row.segments[c]);
            }
            row.line = y + w / 2;
            row.top = y + w;
            row.bottom = row.top + m_grid.GetRowMicHeight(p.table, r);
            y = row.bottom;
            m_rows.push_back(std::move(row));
        }
        upper = p.table;
    }
    m_lastTable = upper;
    m_bottomY = y;
    // The bottom border hangs below the last row, so its middle lies half its thickness further
    // down.
    m_bottomLine = y + (upper == -1 ? 0 : m_grid.GetHorzLineMaxMicWidthBothTable(upper, -1) / 2);
}

// Text and background come from the anchor cell, which may lie on an earlier page, so a range cut
// by a page break shows its text on each part.
void SliceDrawer::DrawCombined(const CGridACPtObj::ComCellData& range, const Gathered& g) {
    const COLORREF back = m_grid.GetCellBackColor(g.table, range.anchorRow, range.anchorCol);
    if (back != m_grid.GetDefaultBackColor())
        m_dc.FillSolidRect(g.cell, back);
    m_dc.SetFont(m_grid.GetCellFont(g.table, g.finishRow, g.finishCol));
    m_dc.DrawText(m_grid.GetCellText(g.table, range.anchorRow, range.anchorCol), g.text,
                  CellFormat(m_grid.GetCellHorzAlignment(g.table, g.finishRow, g.finishCol),
                             m_grid.GetCellVertAlignment(g.table, g.finishRow, g.finishCol)));
}

void SliceDrawer::DrawCells() {
    std::map<const CGridACPtObj::ComCellData*, Gathered> open;
    auto flushOpen = [&] {
        for (const auto& [range, g] : open)
            DrawCombined(*range, g);
        open.clear();
    };
    for (const DrawnRow& row : m_rows) {
        // A range belongs to one table. Any still open, because its right column was not reached,
        // is drawn before the next table starts.
        if (row.firstOfTable)
            flushOpen();
        const short t = row.table;
        const bool hasRanges = !m_grid.GetTable(t)->combined.empty();
        for (int c = 0; c < m_cols; ++c) {
            const int left = m_X[c] + m_grid.GetVertLineLayoutWidth(c);
            const RECT cell{left, row.top, left + m_grid.GetColMicWidth(c), row.bottom};
            RECT text{cell.left + m_grid.m_nPaddingLeft, cell.top + m_grid.m_nPaddingTop,
                      cell.right - m_grid.m_nPaddingRight, cell.bottom - m_grid.m_nPaddingBottom};
            // Padding wider than the cell would turn the rectangle inside out. In a cell 10 wide
            // with 6 on both sides, right would be 4 and is raised to left, 6.
            text.right = std::max(text.right, text.left);
            text.bottom = std::max(text.bottom, text.top);
            const CGridACPtObj::ComCellData* range =
                hasRanges ? m_grid.FindComCell(t, row.row, c) : nullptr;
            if (!range) {
                const COLORREF back = m_grid.GetCellBackColor(t, row.row, c);
                if (back != m_grid.GetDefaultBackColor())
                    m_dc.FillSolidRect(cell, back);
                m_dc.SetFont(m_grid.GetCellFont(t, row.row, c));
                m_dc.DrawText(m_grid.GetCellText(t, row.row, c), text,
                              CellFormat(m_grid.GetCellHorzAlignment(t, row.row, c),
                                         m_grid.GetCellVertAlignment(t, row.row, c)));
                continue;
            }
            auto [it, fresh] = open.try_emplace(range, Gathered{cell, text, t, row.row, c});
            // Later cells of the range widen the rectangles, which then also cover the rules
            // between the cells.
            if (!fresh) {
                it->second.cell = Unite(it->second.cell, cell);
                it->second.text = Unite(it->second.text, text);
                it->second.finishRow = row.row;
                it->second.finishCol = c;
            }
            // right and bottom lie one past the range: with right at 4 the last column is 3.
            const bool rightColumn = c == range->right - 1;
            const bool bottomRow = row.row == range->bottom - 1;
            // Ends at the range's own last cell, or at the last row drawn of its table when the
            // range goes on over the page.
            if (rightColumn && (bottomRow || row.lastOfTable)) {
                DrawCombined(*range, it->second);
                open.erase(it);
            }
        }
    }
    flushOpen();
}

void SliceDrawer::DrawVerticalRules() {
    for (int j = 0; j <= m_cols; ++j) {
        const int vx = m_X[j] + m_grid.GetVertLineLayoutWidth(j) / 2;
        m_dc.BeginVertLine(vx, m_rows.front().line);
        bool extended = false;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const DrawnRow& row = m_rows[i];
            // A range across columns j-1 and j has no rule inside, so the line stops above the row
            // and starts again below it. The two outer rules are exempt and run through.
            if (j > 0 && j < m_cols && SameRange(row.table, row.row, j, row.row, j - 1)) {
                // An unextended start has nothing to draw and is dropped.
                if (extended)
                    m_dc.FlushLine();
                else
                    m_dc.CancelLine();
                m_dc.BeginVertLine(vx, LineBelow(i));
                extended = false;
                continue;
            }
            m_dc.SetPen(m_grid.VertSegmentWidth(row.table, j, row.row), 0, kBlack);
            m_dc.ExtendVertLine(LineBelow(i));
            extended = true;
        }
        if (extended)
            m_dc.FlushLine();
        else
            m_dc.CancelLine();
    }
}

void SliceDrawer::DrawHorizontalRules() {
    for (const DrawnRow& row : m_rows) {
        m_dc.BeginHorzLine(m_x, row.line);
        bool extended = false;
        for (int c = 0; c < m_cols; ++c) {
            // Runs to the middle of the next vertical rule, so that the two meet in the corner.
            const int end = m_X[c + 1] + m_grid.GetVertLineLayoutWidth(c + 1) / 2;
            // The first row drawn of a table gets its rule in full, even where a range comes over
            // from the page before.
            if (!row.firstOfTable && SameRange(row.table, row.row, c, row.row - 1, c)) {
                if (extended)
                    m_dc.FlushLine();
                else
                    m_dc.CancelLine();
                m_dc.BeginHorzLine(end, row.line);
                extended = false;
                continue;
            }
            m_dc.SetPen(row.segments[c], 1, kBlack);
            m_dc.ExtendHorzLine(end);
            extended = true;
        }
        if (extended)
            m_dc.FlushLine();
        else
            m_dc.CancelLine();
    }
}

void SliceDrawer::DrawBottomBorder() {
    m_dc.MoveTo(m_x, m_bottomLine);
    int xr = m_x;
    for (int c = 0; c < m_cols; ++c) {
        // Placed with the widths the rules have now, not the stored layout.
        xr += (c == 0 ? m_grid.GetVertLineMaxMicWidth(0) : 0) + m_grid.GetColMicWidth(c);
        const int next = m_grid.GetVertLineMaxMicWidth(c + 1);
        m_dc.SetPen(m_grid.GetHorzLineSectMicWidthBothTable(c, m_lastTable, -1), 1, kBlack);
        m_dc.LineTo(xr + next / 2, m_bottomLine);
        xr += next;
    }
}

void SliceDrawer::Draw(int x, int top, int firstRow, int lastRow, bool firstPage, bool lastPage) {
    m_cols = m_grid.GetCols();
    m_x = x;
    // One more entry than columns, for the right edge. Rules of 4 with columns of 100 and 50 give
    // x, x + 104 and x + 158.
    m_X.resize(m_cols + 1);
    int pos = x;
    for (int j = 0; j <= m_cols; ++j) {
        m_X[j] = pos;
        pos += m_grid.GetVertLineLayoutWidth(j) + (j < m_cols ? m_grid.GetColMicWidth(j) : 0);
    }
    Layout(top, firstRow, lastRow, firstPage, lastPage);
    // The vertical rules start from the first row and need one to exist.
    if (m_rows.empty())
        return;
    DrawCells();
    DrawVerticalRules();
    DrawHorizontalRules();
    DrawBottomBorder();
}

} // namespace

void CGridPageItem::Draw(PrintDevice* dc, double zoom, RECT page, RECT) {
    CPrintDrawContext context(dc, zoom);
    // Offsets and grid width are in the converted unit, so the page has to be converted before it
    // is compared with them.
    context.DeviceToMic(page);
    const int width = m_pGrid->GetGridMicWidth();
    int x = 0;
    switch (m_pGrid->m_nHorzAlign) {
    case 1:
        x = m_pGrid->m_nXOffset;
        break;
    case 2:
        // Measured back from the right edge: page right 2100, offset 100 and width 1500 give 500.
        x = page.right - m_pGrid->m_nXOffset - width;
        break;
    default:
        x = (page.right - width - page.left) / 2;
        break;
    }
    SliceDrawer(*m_pGrid, context)
        .Draw(x, m_nTop, m_nFirstRow, m_nLastRow, m_bFirstPage, m_bLastPage);
}

} // namespace VQPrint
