// Switching the in-place editors on and off, placing them, and moving texts between the
// cells and the editors. While editing is on and there is a focus cell, the editors hold the
// working texts of the focus row (or cell); every focus move writes them back first.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridDropList.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

// Needs the editor window to exist and does nothing without it. An invalid cell, a grid with no
// scrollable columns or, in row mode, a row above m_nTopRow gives the editors two empty
// rectangles, and that is how callers collapse them: they pass -1, -1.
void CCorvaneGrid::MoveEdit(int row, int col) {
    if (!m_pEditVess->Window())
        return;
    if (!ValidRow(row) || !ValidCol(col) || (m_nSelectMode == 1 && row < m_nTopRow) ||
        m_nFixCols >= m_nCols) {
        m_pEditVess->Move(CRect(), CRect());
        return;
    }
    const CRect cell = GetCellRect(row, col);
    const CRect first = GetCellRect(row, m_nFixCols);
    const CRect last = GetCellRect(row, m_nCols - 1);
    // Spans the scrollable columns of the row and may run past the area on both sides when
    // scrolled. Right and bottom stop one pixel short of the cells, whose rectangles end at left
    // plus width and top plus height.
    const CRect rowRect(first.left, cell.top, last.right - 1, cell.bottom - 1);
    CRect visible;
    if (m_nSelectMode == 1) {
        // Starts at the edge of the fixed columns, so that editors of columns scrolled beneath
        // them stay covered. With the area from 0 to 300, 40 pixels of fixed columns and a row
        // reaching to 499, the shown part is 40 to 300.
        visible = CRect(m_rcArea.left + FixedWidth(), rowRect.top,
                        std::min(m_rcArea.right, rowRect.right),
                        std::min(rowRect.bottom, m_rcArea.bottom));
        for (int c = m_nFixCols; c < m_nCols; ++c)
            m_pEditVess->SetItemReadOnly(c, GetCellReadOnly(row, c));
    } else {
        // GetCellRect shifts the leftmost column left by m_nHorzOffset, so the offset is added
        // back here. With 40 pixels of fixed columns and an offset of 15, the cell begins at 25
        // and its editor at 40.
        visible = CRect(cell.left + (col == m_nLeftCol ? m_nHorzOffset : 0), cell.top,
                        std::min(m_rcArea.right, cell.right - 1), cell.bottom - 1);
        m_pEditVess->SetItemReadOnly(col, GetCellReadOnly(row, col));
    }
    m_pEditVess->Move(rowRect, visible);
}

// Takes the cell being left as arguments and not from m_nFocusRow, because OnChangePlaceKeyDown
// has already moved the focus when it calls this. It must still run before LoadEditors, which
// overwrites the texts.
void CCorvaneGrid::WriteBackEditors(int prevRow, int prevCol, bool withFocusValues) {
    QString text;
    if (m_nSelectMode == 0) {
        if (ValidCell(prevRow, prevCol) && m_pEditVess->GetItemText(prevCol, text))
            SetCellValue(prevRow, prevCol, text);
        return;
    }
    if (!ValidRow(prevRow))
        return;
    for (int c = m_nFixCols; c < m_nCols; ++c) {
        // A column whose editor yields no text keeps the cell value it has.
        if (!m_pEditVess->GetItemText(c, text))
            continue;
        // The editor of the focus column may hold the focus value, which is stored apart from the
        // plain value. Writing it with SetCellValue would put the one in place of the other.
        if (withFocusValues && c == prevCol && IsCellBeingFocusValue(prevRow, c))
            SetCellFocusValue(prevRow, c, text);
        else
            SetCellValue(prevRow, c, text);
    }
}

// Reads the target from m_nFocusRow and m_nFocusCol, so these must already be set to the new cell.
void CCorvaneGrid::LoadEditors(bool withFocusValues) {
    // Remembers which kind of text the focus column received, so that WriteBackBeforeRebuild can
    // return it to the same place. In cell mode it is false.
    m_bFocusValueLoaded =
        withFocusValues && m_nSelectMode == 1 && IsCellBeingFocusValue(m_nFocusRow, m_nFocusCol);
    if (m_nSelectMode == 0) {
        if (ValidCell(m_nFocusRow, m_nFocusCol))
            m_pEditVess->SetItemText(m_nFocusCol, Cell(m_nFocusRow, m_nFocusCol).text);
        return;
    }
    if (!ValidRow(m_nFocusRow))
        return;
    for (int c = m_nFixCols; c < m_nCols; ++c) {
        const bool focusValue =
            withFocusValues && c == m_nFocusCol && IsCellBeingFocusValue(m_nFocusRow, c);
        m_pEditVess->SetItemText(c, focusValue ? GetCellFocusValue(m_nFocusRow, c)
                                               : Cell(m_nFocusRow, c).text);
    }
}

// Loads plain texts in either selection mode, without focus values, and empties the editors when
// there is no valid focus row.
void CCorvaneGrid::ReloadEditorsFromFocusRow() {
    for (int c = m_nFixCols; c < m_nCols; ++c)
        m_pEditVess->SetItemText(c, ValidRow(m_nFocusRow) ? Cell(m_nFocusRow, c).text : QString());
}

// Pairs with ReloadAfterRebuild: this one saves the working texts before the cells change, the
// other fetches them again and places the editors. Both do nothing while editing is off or no
// focus cell is valid.
void CCorvaneGrid::WriteBackBeforeRebuild() {
    if (m_bAllowEdit && m_pEditVess->Window() && ValidCell(m_nFocusRow, m_nFocusCol))
        WriteBackEditors(m_nFocusRow, m_nFocusCol, m_bFocusValueLoaded);
}

void CCorvaneGrid::ReloadAfterRebuild() {
    if (!m_bAllowEdit || !m_pEditVess->Window() || !ValidCell(m_nFocusRow, m_nFocusCol))
        return;
    LoadEditors(m_bFocusValueLoaded);
    PlaceOrCollapseEditors();
}

void CCorvaneGrid::PlaceOrCollapseEditors() {
    if (FocusInShownPart())
        MoveEdit(m_nFocusRow, m_nFocusCol);
    else
        MoveEdit(-1, -1);
}

// An invalid cell or the present focus cell is ignored, without a notification. The method itself
// neither scrolls nor calls ReDraw, unlike OnChangePlaceKeyDown.
void CCorvaneGrid::SetFocusCell(int row, int col) {
    if (!ValidCell(row, col) || (row == m_nFocusRow && col == m_nFocusCol))
        return;
    const int prevRow = m_nFocusRow, prevCol = m_nFocusCol;
    QWidget* keyboard = QApplication::focusWidget();
    // Sampled before anything moves. The editors get the keyboard only if it was already within
    // the grid, so a focus move made by the program does not pull it away from another control.
    const bool focusInEditors = keyboard && isAncestorOf(keyboard);
    if (m_bAllowEdit && m_pEditVess->Window()) {
        // Write back, change the focus, load, place: in another order the old row's texts would be
        // lost or end up in the new row.
        WriteBackEditors(prevRow, prevCol, true);
        m_nFocusRow = row;
        m_nFocusCol = col;
        LoadEditors(true);
        MoveEdit(row, col);
        if (focusInEditors)
            m_pEditVess->FocusItem();
    } else {
        m_nFocusRow = row;
        m_nFocusCol = col;
    }
    if (m_pInterface)
        m_pInterface->OnGridChangeSel(m_nID, prevRow, prevCol);
}

void CCorvaneGrid::SetColDropListValue(int col, const QString& items) {
    if (GetColCtrlType(col) != 3 || m_nSelectMode != 1)
        return;
    // A choice not yet written back stays with its cell; the refilled list then shows it.
    const bool shown = m_bAllowEdit && UnderEditor(m_nFocusRow, col);
    if (shown)
        GetCellValue(m_nFocusRow, col);
    m_pEditVess->SetItemDropList(col, CGridDropList::SplitItems(items));
    if (ValidRow(m_nFocusRow) && UnderEditor(m_nFocusRow, col))
        m_pEditVess->SetItemText(col, Cell(m_nFocusRow, col).text);
}

void CCorvaneGrid::SetColBtnCtrlSign(int col, short sign) {
    if (GetColCtrlType(col) == 6 && m_nSelectMode == 1)
        m_pEditVess->SetItemButtonSign(col, sign);
}

// Assigns the cell texts directly instead of through SetCellValue or SetCellFocusValue, which
// WriteBackEditors uses.
void CCorvaneGrid::StoreEditorsDirect() {
    QString text;
    if (m_nSelectMode == 0) {
        if (ValidCell(m_nFocusRow, m_nFocusCol) && m_pEditVess->GetItemText(m_nFocusCol, text))
            Cell(m_nFocusRow, m_nFocusCol).text = text;
        return;
    }
    if (!ValidRow(m_nFocusRow))
        return;
    for (int c = m_nFixCols; c < m_nCols; ++c)
        if (m_pEditVess->GetItemText(c, text))
            Cell(m_nFocusRow, c).text = text;
}

void CCorvaneGrid::SetAllowEdit(bool on) {
    if (on == m_bAllowEdit)
        return;
    m_bAllowEdit = on;
    const bool focusValid = ValidCell(m_nFocusRow, m_nFocusCol);
    if (on) {
        // Loaded even when the focus is out of view, so that the next focus move writes back
        // the row's own texts.
        if (focusValid)
            LoadEditors(false);
        if (FocusInShownPart())
            MoveEdit(m_nFocusRow, m_nFocusCol);
        return;
    }
    // Collapsing first does no harm to the typed texts, since they are still read from the editors
    // afterwards.
    MoveEdit(-1, -1);
    // What the user typed is kept, wherever the focus cell is scrolled to.
    if (focusValid)
        StoreEditorsDirect();
}

void CCorvaneGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_bAllowEdit && m_pEditVess->Window()) {
        // Shown before it is focused, because a hidden widget cannot take the keyboard at once.
        m_pEditVess->Window()->show();
        m_pEditVess->FocusItem();
    }
}

void CCorvaneGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    QWidget* next = QApplication::focusWidget();
    // Focus passing between the grid and its own editors is not a loss of focus. A null widget, as
    // when the whole application is left, does count as one.
    if (next && (next == this || isAncestorOf(next)))
        return;
    if (m_pInterface)
        m_pInterface->OnGridKillFocus(m_nID);
}

void CCorvaneGrid::OnEditVessKillFocus(QWidget* pNewFocus) {
    if (pNewFocus && (pNewFocus == this || isAncestorOf(pNewFocus)))
        return;
    if (m_pInterface)
        m_pInterface->OnGridKillFocus(m_nID);
}

void CCorvaneGrid::OnUpdateEditVess() {
    if (m_pInterface)
        m_pInterface->OnGridUpdateEdit(m_nID);
}

void CCorvaneGrid::OnButtonCtrlClick() {
    if (m_pInterface)
        m_pInterface->OnGridButtonClick(m_nID, m_nFocusRow, m_nFocusCol);
}

// Called when the focus moves within the editors. A column of -1 is accepted: the row is recorded,
// but nothing is scrolled, placed or reported.
void CCorvaneGrid::OnVessChangeFocus(int row, int col) {
    const int prevRow = m_nFocusRow, prevCol = m_nFocusCol;
    if (!ValidRow(row) || col < -1 || col >= m_nCols)
        return;
    m_nFocusRow = row;
    m_nFocusCol = col;
    if (col == -1 || m_nSelectMode != 1 || !m_bAllowEdit)
        return;
    const int oldLeft = m_nLeftCol, oldOffset = m_nHorzOffset;
    // Scrolls before MoveEdit, which derives its rectangles from m_nLeftCol and m_nHorzOffset.
    SetColToVisible(col);
    MoveEdit(row, col);
    if (IsCellBeingFocusValue(row, col))
        m_pEditVess->SetItemText(col, GetCellFocusValue(row, col));
    QString text;
    // The column just left still shows its focus value. That text is stored first, then the editor
    // is switched back to the plain value.
    if (IsCellBeingFocusValue(prevRow, prevCol) && m_pEditVess->GetItemText(prevCol, text)) {
        SetCellFocusValue(prevRow, prevCol, text);
        m_pEditVess->SetItemText(prevCol, GetCellValue(prevRow, prevCol));
    }
    if ((row != prevRow || col != prevCol) && m_pInterface)
        m_pInterface->OnGridChangeSel(m_nID, prevRow, prevCol);
    if (m_nLeftCol != oldLeft || m_nHorzOffset != oldOffset)
        ReDraw();
}
