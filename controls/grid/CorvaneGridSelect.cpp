// The selection list (cells in the order they were selected; a selected row is all of its
// scrollable cells) and the programmatic moves of the focus.
#include "controls/grid/CorvaneGrid.h"

#include <QSet>
#include <algorithm>

// Scans the list from the front and returns the index of the first match, or -1. Entries hold the
// column in x and the row in y, so the (row, col) arguments swap places whenever a QPoint is built
// or compared.
int CCorvaneGrid::FindSelect(int row, int col) const {
    for (qsizetype i = 0; i < m_selection.size(); ++i)
        if (m_selection[i].x() == col && m_selection[i].y() == row)
            return static_cast<int>(i);
    return -1;
}

void CCorvaneGrid::SetCellSelect(int row, int col) {
    if (FindSelect(row, col) < 0)
        m_selection.append(QPoint(col, row));
}

// Takes out every copy of the cell, which matters because SetAreaSelect can append a cell that is
// already listed.
void CCorvaneGrid::SetCellNoSelect(int row, int col) {
    m_selection.removeAll(QPoint(col, row));
}

void CCorvaneGrid::SetCellTurnSelect(int row, int col) {
    if (FindSelect(row, col) >= 0)
        SetCellNoSelect(row, col);
    else
        m_selection.append(QPoint(col, row));
}

void CCorvaneGrid::SetRowTurnSelect(int row) {
    for (int c = m_nFixCols; c < m_nCols; ++c)
        SetCellTurnSelect(row, c);
}

// The corners may come in any order. In mode 1 the columns are ignored and whole rows are toggled;
// since each cell flips on its own, a partly selected row ends up inverted, not uniformly
// selected.
void CCorvaneGrid::SetAreaTurnSelect(int row1, int col1, int row2, int col2) {
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    for (int r = row1; r <= row2; ++r) {
        if (m_nSelectMode == 1)
            SetRowTurnSelect(r);
        else
            for (int c = col1; c <= col2; ++c)
                SetCellTurnSelect(r, c);
    }
}

void CCorvaneGrid::SetRowSelect(int row) {
    if (!ValidRow(row))
        return;
    for (int c = m_nFixCols; c < m_nCols; ++c)
        SetCellSelect(row, c);
}

// Entries in the fixed columns stay, mirroring SetRowSelect, which adds scrollable cells only.
void CCorvaneGrid::SetRowNoSelect(int row) {
    m_selection.removeIf(
        [row, this](const QPoint& p) { return p.y() == row && p.x() >= m_nFixCols; });
}

void CCorvaneGrid::SetAreaSelect(int row1, int col1, int row2, int col2) {
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    row1 = std::max(row1, 0);
    row2 = std::min(row2, m_nRows - 1);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, m_nCols - 1);
    for (int r = row1; r <= row2; ++r) {
        if (m_nSelectMode == 1)
            SetRowSelect(r);
        else
            for (int c = col1; c <= col2; ++c)
                m_selection.append(QPoint(c, r));
    }
}

// With no focus (-1, -1) the clamping in SetAreaSelect gives rows 0 to -1, so its loop does not
// run and the list stays empty.
void CCorvaneGrid::SelectFocusAlone() {
    m_selection.clear();
    SetAreaSelect(m_nFocusRow, m_nFocusCol, m_nFocusRow, m_nFocusCol);
}

void CCorvaneGrid::NullSelect() {
    m_selection.clear();
    m_nFocusRow = m_nFocusCol = -1;
}

bool CCorvaneGrid::IsCellSelect(int row, int col) const {
    return FindSelect(row, col) >= 0;
}

void CCorvaneGrid::GetCellSelect(QList<QPoint>& list) const {
    list.append(m_selection);
}

// Appends each row once, in the order in which its first cell was selected; what the caller
// already has in the list is kept.
void CCorvaneGrid::GetRowSelect(QList<int>& rows) const {
    QSet<int> seen;
    for (const QPoint& p : m_selection)
        if (!seen.contains(p.y())) {
            seen.insert(p.y());
            rows.append(p.y());
        }
}

void CCorvaneGrid::SetFocusRow(int row) {
    if (row < -1 || row >= m_nRows)
        return;
    // The old position is kept because the editors are written back to it after the focus fields
    // have moved, and before LoadEditors fills them for the new row.
    const int prevRow = m_nFocusRow, prevCol = m_nFocusCol;
    m_nFocusRow = row;
    // A focus without a column goes to the first scrollable one, if there is one.
    if (m_nFocusCol == -1 && m_nFixCols < m_nCols)
        m_nFocusCol = m_nFixCols;
    if (m_bAllowEdit && m_nFocusRow >= 0 && m_nFocusCol >= 0) {
        WriteBackEditors(prevRow, prevCol, false);
        LoadEditors(false);
        MoveEdit(m_nFocusRow, m_nFocusCol);
    }
}
