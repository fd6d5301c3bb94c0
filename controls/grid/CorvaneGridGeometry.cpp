// Where rows, columns and cells lie: sums of sizes, the visible ranges, cell rectangles and
// the hit test of a client point.
#include "controls/grid/CorvaneGrid.h"

#include <algorithm>

// Both ends are inclusive and are clamped to the grid. An empty range gives 0, which GetCellRect
// relies on: for row 0 it asks for rows 0 to -1.
int CCorvaneGrid::GetRowsHeight(int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, m_nRows - 1);
    int sum = 0;
    for (int r = a; r <= b; ++r)
        sum += GetRowHeight(r);
    return sum;
}

int CCorvaneGrid::GetColsWidth(int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, m_nCols - 1);
    int sum = 0;
    for (int c = a; c <= b; ++c)
        sum += GetColShowWidth(c);
    return sum;
}

namespace {

// Walks fixed items from 0, then scrollable ones from `first` starting at `start`; returns the
// last item wholly inside `limit` (whole) or reaching into it at all (part).
template <class SizeOf>
int LastVisible(int fixed, int count, int first, int start, int limit, bool whole, SizeOf size) {
    int last = -1;
    int pos = 0;
    for (int i = 0; i < std::min(fixed, count); ++i) {
        const int s = size(i);
        if (whole ? pos + s > limit : pos >= limit)
            return last;
        last = i;
        pos += s;
    }
    // Without a valid first scrollable item, the last fixed one is the answer.
    if (first < 0 || first >= count)
        return last;
    pos = start;
    for (int i = std::max(first, fixed); i < count; ++i) {
        const int s = size(i);
        if (whole ? pos + s > limit : pos >= limit)
            return last;
        last = i;
        pos += s;
    }
    return count - 1;
}

// Counts from item 0 whatever the scroll position, and returns a number of items, not an index.
// Four items of 30 in a limit of 100 sum to 120 at index 3, so the result is 3; a sum equal to the
// limit still fits.
template <class SizeOf> int WholeFrom0(int count, int limit, SizeOf size) {
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        pos += size(i);
        if (pos > limit)
            return i;
    }
    return count;
}

} // namespace

int CCorvaneGrid::GetVisibleWholeBottomRow() const {
    return LastVisible(m_nFixRows, m_nRows, m_nTopRow, FixedHeight(), m_rcArea.Height(), true,
                       [this](int r) { return GetRowHeight(r); });
}

int CCorvaneGrid::GetVisiblePartBottomRow() const {
    return LastVisible(m_nFixRows, m_nRows, m_nTopRow, FixedHeight(), m_rcArea.Height(), false,
                       [this](int r) { return GetRowHeight(r); });
}

int CCorvaneGrid::GetVisibleWholeRightCol() const {
    // The leftmost scrollable column begins m_nHorzOffset pixels beneath the fixed ones, hence the
    // reduced start. Rows have no such offset.
    return LastVisible(m_nFixCols, m_nCols, m_nLeftCol, FixedWidth() - m_nHorzOffset,
                       m_rcArea.Width(), true, [this](int c) { return GetColShowWidth(c); });
}

int CCorvaneGrid::GetVisiblePartRightCol() const {
    return LastVisible(m_nFixCols, m_nCols, m_nLeftCol, FixedWidth() - m_nHorzOffset,
                       m_rcArea.Width(), false, [this](int c) { return GetColShowWidth(c); });
}

int CCorvaneGrid::GetVisibleWholeRows() const {
    return WholeFrom0(m_nRows, m_rcArea.Height(), [this](int r) { return GetRowHeight(r); });
}

int CCorvaneGrid::GetVisibleWholeCols() const {
    return WholeFrom0(m_nCols, m_rcArea.Width(), [this](int c) { return GetColShowWidth(c); });
}

// Also gives positions for cells scrolled out of view, so the result can lie outside m_rcArea or
// beneath the fixed cells, and callers have to clip it. A negative index gives an empty rectangle.
CRect CCorvaneGrid::GetCellRect(int row, int col) const {
    if (row < 0 || col < 0)
        return CRect();
    int x = m_rcArea.left;
    if (col < m_nFixCols) {
        x += GetColsWidth(0, col - 1);
    } else if (col >= m_nLeftCol) {
        x += FixedWidth() + GetColsWidth(m_nLeftCol, col - 1) - m_nHorzOffset;
    } else {
        // Counts backwards from the leftmost column. With 40 pixels of fixed columns, m_nLeftCol
        // 5, columns 3 and 4 each 50 wide and an offset of 10, column 3 starts at 40 - 100 - 10 =
        // -70 from the area's left edge.
        x += FixedWidth() - GetColsWidth(col, m_nLeftCol - 1) - m_nHorzOffset;
    }
    int y = m_rcArea.top;
    // A negative m_nTopRow is replaced by the first row after the fixed ones, so the sums below
    // have a start.
    const int top = m_nTopRow < 0 ? m_nFixRows : m_nTopRow;
    if (row < m_nFixRows) {
        y += GetRowsHeight(0, row - 1);
    } else if (row >= top) {
        y += FixedHeight() + GetRowsHeight(top, row - 1);
    } else {
        y += FixedHeight() - GetRowsHeight(row, top - 1);
    }
    return CRect(x, y, x + GetColShowWidth(col), y + GetRowHeight(row));
}

// The result carries the column in x and the row in y. A point before the area gives -1, and one
// past the last cell gives m_nCols or m_nRows, so callers must check the range before using it as
// a cell.
QPoint CCorvaneGrid::GetRowColOnMousePos(QPoint point) const {
    int col = m_nCols;
    const int x = point.x() - m_rcArea.left;
    if (x < 0) {
        col = -1;
    } else {
        int pos = 0;
        bool found = false;
        // Fixed columns are tried first because they cover the scrolled ones. With 40 fixed
        // pixels, an offset of 15 and a leftmost column 50 wide, that column runs from 25 to 75
        // but is hit only from 40 on.
        for (int c = 0; c < std::min(m_nFixCols, m_nCols) && !found; ++c) {
            pos += GetColShowWidth(c);
            if (x < pos)
                col = c, found = true;
        }
        if (!found && m_nLeftCol >= 0) {
            pos = FixedWidth() - m_nHorzOffset;
            for (int c = std::max(m_nLeftCol, m_nFixCols); c < m_nCols; ++c) {
                pos += GetColShowWidth(c);
                if (x < pos) {
                    col = c;
                    break;
                }
            }
        }
    }
    int row = m_nRows;
    const int y = point.y() - m_rcArea.top;
    if (y < 0) {
        row = -1;
    } else {
        int pos = 0;
        bool found = false;
        for (int r = 0; r < std::min(m_nFixRows, m_nRows) && !found; ++r) {
            pos += GetRowHeight(r);
            if (y < pos)
                row = r, found = true;
        }
        if (!found && m_nTopRow >= 0) {
            pos = FixedHeight();
            for (int r = std::max(m_nTopRow, m_nFixRows); r < m_nRows; ++r) {
                pos += GetRowHeight(r);
                if (y < pos) {
                    row = r;
                    break;
                }
            }
        }
    }
    return QPoint(col, row);
}

// Gives global screen coordinates, not coordinates relative to a window.
CRect CCorvaneGrid::GetCellWindowRect(int row, int col) const {
    CRect rc = GetCellRect(row, col);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    rc.OffsetRect(origin.x(), origin.y());
    return rc;
}
