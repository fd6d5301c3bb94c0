// The statistics bar: a strip under the cells with one text per column, taken off the
// bottom of the data area when it is switched on.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridAlloc.h"

#include <QScrollBar>

void CCorvaneGrid::UseStatBar(bool on) {
    // Returning on an unchanged state keeps the bar height from being subtracted from or added to
    // m_rcFull twice.
    if (on == IsUseStatBar())
        return;
    if (on) {
        // One entry per column as counted at this moment; the accessors below index it by column.
        m_pStatBar =
            grid::Allocating([&] { return std::make_unique<std::vector<StatBarEntry>>(m_nCols); });
        // With rows of 20, one fixed row and an area of 100, 100 / 20 - 1 = 4 is enough and the
        // bar gets 23. An area of 30 gives 0, less than 1, so the height is 0 although the texts
        // exist. Testing h > 0 first avoids dividing by zero.
        const int h = m_nDefRowHeight;
        // Room for the fixed rows and one more, or no bar height at all.
        m_nStatBarHeight = h > 0 && m_rcArea.Height() / h - 1 >= m_nFixRows ? h + 3 : 0;
        m_rcFull.bottom -= m_nStatBarHeight;
    } else {
        m_pStatBar.reset();
        // The height must be given back before it is cleared, or the data area would stay short.
        m_rcFull.bottom += m_nStatBarHeight;
        m_nStatBarHeight = 0;
    }
    ResetAreaToFull();
    UpdateScrollBars();
    PullTopRowBack();
    if (m_bAllowEdit && ValidCell(m_nFocusRow, m_nFocusCol))
        PlaceOrCollapseEditors();
}

void CCorvaneGrid::SetStatBarColValue(int col, const QString& text) {
    if (m_pStatBar && ValidCol(col))
        (*m_pStatBar)[static_cast<size_t>(col)].text = text;
}

QString CCorvaneGrid::GetStatBarColValue(int col) const {
    return m_pStatBar && ValidCol(col) ? (*m_pStatBar)[static_cast<size_t>(col)].text : QString();
}

void CCorvaneGrid::SetStatBarColAlignment(int col, unsigned char align) {
    if (!m_pStatBar || !ValidCol(col))
        return;
    // Only the low four bits of the alignment are stored, and ownAlign makes them override the
    // column's alignment until CancelStatBarColAlignment clears it.
    StatBarEntry& e = (*m_pStatBar)[static_cast<size_t>(col)];
    e.align = static_cast<Byte>(align & 0x0F);
    e.ownAlign = true;
}

void CCorvaneGrid::CancelStatBarColAlignment(int col) {
    if (m_pStatBar && ValidCol(col))
        (*m_pStatBar)[static_cast<size_t>(col)].ownAlign = false;
}

unsigned char CCorvaneGrid::GetStatBarColAlignment(int col) const {
    if (m_pStatBar && ValidCol(col) && (*m_pStatBar)[static_cast<size_t>(col)].ownAlign)
        return (*m_pStatBar)[static_cast<size_t>(col)].align;
    return GetColAlignment(col);
}

void CCorvaneGrid::ShowFrame(bool on) {
    m_bShowFrame = on;
    const int m = on ? 2 : 0;
    m_nMarginLeft = m_nMarginRight = m_nMarginTop = m_nMarginBottom = m;
    // Before the scroll bar exists only the margins are recorded, and the rectangles are left
    // alone.
    if (!m_pVScroll)
        return;
    // A 200 by 100 widget with the frame on and a bar of 23 gets the rectangle 2, 2, 198, 75.
    m_rcArea = CRect(m, m, width() - m, height() - m - m_nStatBarHeight);
    m_rcFull = m_rcArea;
    UpdateScrollBars();
    if (m_bAllowEdit && ValidCell(m_nFocusRow, m_nFocusCol))
        PlaceOrCollapseEditors();
}

void CCorvaneGrid::UseScrollBar(bool on) {
    if (on == m_bUseScrollBar)
        return;
    m_bUseScrollBar = on;
    ResetAreaToFull();
    UpdateScrollBars();
}
