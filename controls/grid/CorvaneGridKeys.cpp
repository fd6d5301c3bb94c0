// Keys: the navigation keys that move the focus cell, and Delete.
#include "controls/grid/CorvaneGrid.h"
#include "platform/VirtualKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

using namespace platform;

namespace {

bool IsArrow(unsigned vk) {
    return vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN;
}

} // namespace

// Returns true when the key is used up. While editing is on, arrows are left alone here. Otherwise
// they count as used even if the focus cannot move any further.
bool CCorvaneGrid::PreTranslateKeyDown(QKeyEvent* event) {
    const unsigned vk = VirtualKeyOf(event->key());
    if (m_bAllowEdit || !IsArrow(vk))
        return false;
    OnChangePlaceKeyDown(vk);
    ReDraw();
    return true;
}

void CCorvaneGrid::keyPressEvent(QKeyEvent* event) {
    const unsigned vk = VirtualKeyOf(event->key());
    // Delete is only reported here; it then goes on to QWidget like other keys that are not taken.
    if (vk == VK_DELETE && m_pInterface)
        m_pInterface->OnGridDeleteKey(m_nID);
    // Outside a dialog nothing pre-translates the arrows: take them here.
    if (PreTranslateKeyDown(event))
        return;
    QWidget::keyPressEvent(event);
}

int CCorvaneGrid::OnChangePlaceKeyDown(UINT nChar, int lParam, std::optional<bool> shift) {
    (void)lParam;
    // A focus in row 0 or column 0 does not move by keys, even if the grid has no fixed rows or
    // columns.
    if (m_nFocusRow <= 0 || m_nFocusCol <= 0 || !ValidCell(m_nFocusRow, m_nFocusCol))
        return 0;
    // The interface can veto the key by returning false, before any state has changed.
    if (m_pInterface && !m_pInterface->OnGridPreKeyDown(this, nChar))
        return 0;
    unsigned key = nChar;
    // When whole rows are selected and not edited, left and right step between rows: Right in row
    // 4 leads to row 5, same column.
    if (m_nSelectMode == 1 && !m_bAllowEdit) {
        if (key == VK_RIGHT)
            key = VK_DOWN;
        else if (key == VK_LEFT)
            key = VK_UP;
    }
    const bool back =
        key == VK_TAB && shift.value_or(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    const int firstRow = m_nFixRows, firstCol = m_nFixCols;
    const int lastRow = m_nRows - 1, lastCol = m_nCols - 1;
    int r = m_nFocusRow, c = m_nFocusCol;
    if (back) {
        if (c > firstCol)
            --c;
        else if (r > firstRow)
            --r, c = lastCol;
    } else if (key == VK_TAB || key == VK_RETURN) {
        // With columns 1 to 4 scrollable, Tab or Return in row 2, column 4 leads to row 3, column
        // 1, and back-tab reverses that. At the last cell nothing moves.
        if (c != lastCol)
            ++c;
        else if (r != lastRow)
            ++r, c = firstCol;
    } else if (key == VK_LEFT) {
        if (c > firstCol)
            --c;
    } else if (key == VK_RIGHT) {
        if (c != lastCol)
            ++c;
    } else if (key == VK_UP) {
        if (r > firstRow)
            --r;
    } else if (key == VK_DOWN) {
        if (r != lastRow)
            ++r;
    }
    const int prevRow = m_nFocusRow, prevCol = m_nFocusCol;
    if (r == prevRow && c == prevCol)
        return 0;
    m_nFocusRow = r;
    m_nFocusCol = c;
    const int oldTop = m_nTopRow, oldLeft = m_nLeftCol, oldOffset = m_nHorzOffset;
    // Scrolling comes before MoveEdit, which places the editors by the new top row, left column
    // and offset.
    SetRowToVisible(r);
    if (m_nSelectMode == 0 || m_bAllowEdit)
        SetColToVisible(c);
    SelectFocusAlone();
    if (m_bAllowEdit) {
        WriteBackEditors(prevRow, prevCol, true);
        LoadEditors(true);
        MoveEdit(r, c);
        m_pEditVess->FocusItem();
    }
    if (m_pInterface)
        m_pInterface->OnGridChangeSel(m_nID, prevRow, prevCol);
    if (m_nTopRow != oldTop || m_nLeftCol != oldLeft || m_nHorzOffset != oldOffset)
        ReDraw();
    return 0;
}
