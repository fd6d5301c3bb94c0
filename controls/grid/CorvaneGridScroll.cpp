// Scrolling: the two bars (when they appear, their ranges), what the user does with them,
// bringing rows and columns into view, and keeping the area in step with the window size.
#include "controls/grid/CorvaneGrid.h"

#include <QScrollBar>
#include <algorithm>
#include <optional>

// Does nothing before CreateData has made the bars, so sizes and counts may be set earlier.
void CCorvaneGrid::UpdateScrollBars() {
    if (!m_pVScroll)
        return;
    // A change of the horizontal bar changes the height, which may change the vertical bar:
    // the update runs again until both agree (it settles within two rounds).
    for (int round = 0; round < 4; ++round) {
        // Bars make sense only if at least one whole scrollable row and column fit beside the
        // fixed parts. Otherwise both are hidden and the area is full size.
        const bool possible = m_bUseScrollBar && m_nFixRows < GetVisibleWholeRows() &&
                              m_nFixCols < GetVisibleWholeCols();
        if (!possible) {
            m_rcArea = m_rcFull;
            m_pVScroll->hide();
            m_pHScroll->hide();
            return;
        }
        const bool needV = GetVisibleWholeRows() < m_nRows;
        // The vertical bar takes its width before the columns are counted, because it can be what
        // makes the horizontal bar necessary.
        m_rcArea.right = m_rcFull.right - (needV ? kScrollBarSize : 0);
        const bool needH = GetVisibleWholeCols() < m_nCols;
        const bool hasH = m_rcArea.bottom != m_rcFull.bottom;
        if (needH != hasH) {
            m_rcArea.bottom = m_rcFull.bottom - (needH ? kScrollBarSize : 0);
            continue;
        }
        if (needV) {
            m_pVScroll->setGeometry(m_rcArea.right, m_rcArea.top, kScrollBarSize,
                                    m_rcArea.Height() + m_nStatBarHeight);
            // target is the height that has to scroll away to reach the last row, and k is the
            // number of scrollable rows that cover it. With 30 rows of 20, 2 of them fixed, and an
            // area of 210, target is 390 and k is 20.
            const int target = GetRowsHeight(0, m_nRows - 1) - m_rcArea.Height();
            int k = m_nRows - m_nFixRows + 1;
            int sum = 0;
            for (int r = m_nFixRows; r < m_nRows; ++r) {
                sum += GetRowHeight(r);
                if (sum >= target) {
                    k = r - m_nFixRows + 1;
                    break;
                }
            }
            // The range has to be set before the value, because Qt limits a value to the range in
            // force.
            m_pVScroll->setRange(0, k);
            if (m_nTopRow >= 0)
                m_pVScroll->setValue(m_nTopRow - m_nFixRows);
            m_pVScroll->show();
        } else {
            m_pVScroll->hide();
        }
        if (needH) {
            m_pHScroll->setGeometry(m_rcArea.left, m_rcArea.bottom + m_nStatBarHeight,
                                    m_rcArea.Width(), kScrollBarSize);
            // One unit of the horizontal bar is 10 pixels, rounded up so that the end can be
            // reached: 1234 pixels of columns in an area of 500 give 74 units.
            m_pHScroll->setRange(0, (GetColsWidth(0, m_nCols - 1) - m_rcArea.Width() + 9) / 10);
            m_pHScroll->show();
        } else {
            m_pHScroll->hide();
        }
        return;
    }
}

// Moves the top row up when there is empty room below the last row, as after removing rows or
// enlarging the window. It never moves it down.
void CCorvaneGrid::PullTopRowBack() {
    if (m_nTopRow < 0 || m_nRows <= m_nFixRows)
        return;
    const int avail = m_rcArea.Height() - FixedHeight();
    const int last = m_nRows - 1;
    int t = std::min(m_nTopRow, last);
    int sum = GetRowsHeight(t, last);
    while (t > m_nFixRows && sum <= avail) {
        --t;
        sum += GetRowHeight(t);
    }
    // The loop may add one row too many, and then the row after it is the answer. With rows of 30,
    // room for 100 and last row 9, the sum reaches 120 at row 6, so the top becomes 7.
    const int candidate = sum <= avail ? t : t + 1;
    if (candidate < m_nTopRow) {
        m_nTopRow = candidate;
        if (m_pVScroll)
            m_pVScroll->setValue(m_nTopRow - m_nFixRows);
    }
}

// Tests only against the top row and the left column. A focus cell below or to the right of the
// shown area still counts.
bool CCorvaneGrid::FocusInShownPart() const {
    return m_nTopRow >= m_nFixRows && m_nLeftCol >= m_nFixCols && m_nFocusRow >= m_nTopRow &&
           m_nFocusRow < m_nRows && m_nFocusCol >= m_nLeftCol && m_nFocusCol < m_nCols;
}

// The position a scroll code asks for: a line is 1, a page `page`; the thumb gives its own.
std::optional<int> CCorvaneGrid::ScrollTarget(const QScrollBar* bar, int code, int pos, int page) {
    // The result may lie outside the bar's range. OnVScroll and OnHScroll send steps through
    // setValue and read the value back to limit them, so a line up at 0 gives -1 and ends at 0.
    const int p = bar->value();
    switch (code) {
    case SB_LINEUP:
        return p - 1;
    case SB_LINEDOWN:
        return p + 1;
    case SB_PAGEUP:
        return p - page;
    case SB_PAGEDOWN:
        return p + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return pos;
    default:
        return std::nullopt;
    }
}

void CCorvaneGrid::OnVScroll(int code, int pos) {
    if (!m_pVScroll)
        return;
    const std::optional<int> target = ScrollTarget(m_pVScroll, code, pos, 5);
    if (!target)
        return;
    int p = *target;
    // During tracking the position is used as it comes and the bar's value is left to the user's
    // drag.
    if (code != SB_THUMBTRACK) {
        m_pVScroll->setValue(p);
        p = m_pVScroll->value();
    }
    m_nTopRow = p + m_nFixRows;
    ReDraw();
    if (m_bAllowEdit)
        MoveEdit(m_nFocusRow, m_nFocusCol);
    if (m_pInterface)
        m_pInterface->OnGridVScroll(m_nID, m_nTopRow);
}

void CCorvaneGrid::OnHScroll(int code, int pos) {
    if (!m_pHScroll)
        return;
    if (code == SB_THUMBPOSITION) {
        // The picture already follows the tracking.
        m_pHScroll->setValue(pos);
        return;
    }
    const std::optional<int> target = ScrollTarget(m_pHScroll, code, pos, 10);
    if (!target)
        return;
    int p = *target;
    if (code != SB_THUMBTRACK) {
        m_pHScroll->setValue(p);
        p = m_pHScroll->value();
    }
    // Finds the column under the wanted pixel. For widths 80, 60 and 100, position 10 means pixel
    // 100, which lies in the second column with an offset of 20. Hidden columns have no width and
    // are passed over.
    const int pixels = 10 * p;
    int edge = 0;
    int c = m_nFixCols;
    for (; c < m_nCols; ++c) {
        const int right = edge + GetColShowWidth(c);
        if (right > pixels)
            break;
        edge = right;
    }
    if (c >= m_nCols)
        return;
    m_nLeftCol = c;
    m_nHorzOffset = pixels - edge;
    const int end = FixedWidth() + GetColsWidth(c, m_nCols - 1) - m_nHorzOffset;
    // The range is rounded up to 10 pixels and can run past the last column. If its end falls at
    // 494 in an area of 500, the offset is reduced by 6 to close the gap.
    if (end < m_rcArea.Width())
        m_nHorzOffset -= m_rcArea.Width() - end;
    ReDraw();
    if (m_bAllowEdit)
        MoveEdit(m_nFocusRow, m_nFocusCol);
}

// A row above the view becomes the top row, and one below moves the view just far enough. With
// rows of 20, room for 100 and top row 2, asking for row 10 makes row 6 the top.
void CCorvaneGrid::SetRowToVisible(int row) {
    if (row < m_nTopRow) {
        m_nTopRow = row;
    } else {
        if (m_nTopRow == -1) {
            if (m_nFixRows >= m_nRows)
                return;
            m_nTopRow = m_nFixRows;
        }
        if (row > GetVisibleWholeBottomRow()) {
            // The first top row (moving down) from which the row is wholly shown.
            const int avail = m_rcArea.Height() - FixedHeight();
            int t = row;
            int sum = GetRowHeight(row);
            while (t - 1 > m_nTopRow && sum + GetRowHeight(t - 1) <= avail) {
                --t;
                sum += GetRowHeight(t);
            }
            m_nTopRow = std::max(t, m_nTopRow);
        }
    }
    if (m_pVScroll)
        m_pVScroll->setValue(m_nTopRow - m_nFixRows);
}

void CCorvaneGrid::SetColToVisible(int col) {
    if (col > m_nLeftCol) {
        if (m_nLeftCol == -1) {
            if (m_nFixCols >= m_nCols)
                return;
            m_nLeftCol = m_nFixCols;
        }
        if (col <= GetVisibleWholeRightCol())
            return;
        // excess is how far the column's right edge sticks out. Whole columns are dropped from the
        // left while they fit into it, and the rest becomes the offset: 150 with columns of 100
        // drops one and leaves 50.
        int excess = FixedWidth() + GetColsWidth(m_nLeftCol, col) - m_rcArea.Width();
        while (m_nLeftCol < col && excess >= GetColShowWidth(m_nLeftCol)) {
            excess -= GetColShowWidth(m_nLeftCol);
            ++m_nLeftCol;
        }
        m_nHorzOffset = excess;
    } else {
        // Also taken when the column is already leftmost, where clearing the offset uncovers its
        // cut-off part.
        m_nLeftCol = col;
        m_nHorzOffset = 0;
    }
    // The hidden width is converted to units of 10 pixels and rounded up, so 145 pixels become
    // position 15.
    if (m_pHScroll)
        m_pHScroll->setValue((GetColsWidth(m_nFixCols, m_nLeftCol - 1) + m_nHorzOffset + 9) / 10);
}

void CCorvaneGrid::VisibleRow(int row) {
    if (!ValidRow(row))
        return;
    if (row < m_nTopRow || row > GetVisibleWholeBottomRow())
        SetRowToVisible(row);
    if (m_bAllowEdit && m_nFocusCol >= 0)
        MoveEdit(row, m_nFocusCol);
}

void CCorvaneGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_pVScroll)
        return;
    const CRect oldArea = m_rcArea;
    const int oldTop = m_nTopRow;
    m_rcArea.right = width() - m_nMarginRight;
    m_rcArea.bottom = height() - m_nMarginBottom - m_nStatBarHeight;
    // Has to be stored before UpdateScrollBars, which derives the area with bars from it.
    m_rcFull = m_rcArea;
    UpdateScrollBars();
    // With the bar gone the user could not scroll back to columns pushed off on the left, so the
    // view returns to the first scrollable one.
    if (m_pHScroll->isHidden()) {
        m_nLeftCol = m_nFixCols;
        m_nHorzOffset = 0;
    }
    PullTopRowBack();
    // The editors sit at computed positions and have to be placed again when the top row or the
    // area changed.
    if (m_nTopRow != oldTop || (m_bAllowEdit && !(m_rcArea == oldArea)))
        if (m_bAllowEdit && m_nFocusRow >= 0 && m_nFocusCol >= 0)
            MoveEdit(m_nFocusRow, m_nFocusCol);
    update();
}
