// Row operations beyond the counts: inserting and exchanging rows, scrolling to a top row,
// and the mouse wheel.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridAlloc.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

void CCorvaneGrid::InsertRow(int row) {
    if (row >= m_nRows) {
        AddRow();
        return;
    }
    if (row < 0)
        return;
    WriteBackBeforeRebuild();
    grid::Allocating([&] { m_rows.insert(m_rows.begin() + row, NewRow()); });
    ++m_nRows;
    if (m_nTopRow == -1 && m_nFixRows < m_nRows)
        m_nTopRow = m_nFixRows;
    if (m_nFocusRow >= row)
        ++m_nFocusRow;
    // Only the cells at or below the new row move: the ones above keep naming their rows.
    for (QPoint& p : m_selection)
        if (p.y() >= row)
            p.ry() += 1;
    if (m_nAnchorRow >= row)
        ++m_nAnchorRow;
    UpdateScrollBars();
    ReloadAfterRebuild();
}

void CCorvaneGrid::ExchangeRow(int a, int b) {
    if (!ValidRow(a) || !ValidRow(b) || a == b)
        return;
    WriteBackBeforeRebuild();
    std::swap(m_rows[a], m_rows[b]);
    UpdateScrollBars();
    ReloadAfterRebuild();
}

int CCorvaneGrid::SetTopRow(int row) {
    if (m_pVScroll && !m_pVScroll->isHidden()) {
        if (m_nRows > m_nFixRows) {
            m_nTopRow = std::min(row, m_nFixRows + m_pVScroll->maximum());
            m_pVScroll->setValue(m_nTopRow - m_nFixRows);
        } else {
            m_nTopRow = -1;
            m_pVScroll->setValue(0);
        }
    } else {
        m_nTopRow = m_nFixRows < m_nRows ? m_nFixRows : -1;
    }
    return m_nTopRow;
}

void CCorvaneGrid::wheelEvent(QWheelEvent* event) {
    if (!m_pVScroll || m_pVScroll->isHidden()) {
        event->ignore();
        return;
    }
    // Touchpads send small deltas: they add up to whole 120-unit steps.
    const int delta = event->angleDelta().y();
    if ((delta > 0) != (m_nWheelDelta > 0))
        m_nWheelDelta = 0;
    m_nWheelDelta += delta;
    const int rows = m_nWheelDelta / 120;
    m_nWheelDelta -= rows * 120;
    event->accept();
    if (rows == 0)
        return;
    const int pos = std::clamp(m_pVScroll->value() - rows, 0, m_pVScroll->maximum());
    m_pVScroll->setValue(pos);
    m_nTopRow = m_nFixRows + pos;
    ReDraw();
    if (m_bAllowEdit)
        MoveEdit(m_nFocusRow, m_nFocusCol);
}
