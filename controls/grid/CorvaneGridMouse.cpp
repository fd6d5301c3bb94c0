// The mouse: selecting by click and drag, check boxes, text links and dragging column
// borders.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridText.h"

#include <QFontMetrics>
#include <QMouseEvent>

// Works on copies, so row and col keep their values when GetComMainCell finds no main cell.
void CCorvaneGrid::MainCellOf(int& row, int& col) const {
    if (IsComPertainCell(row, col)) {
        int r = row, c = col;
        if (GetComMainCell(r, c))
            row = r, col = c;
    }
}

// The order matters: the interface may refuse before anything changes, then focus and selection
// are set, then the view scrolls, and the editors move last because their place depends on the
// scrolling.
void CCorvaneGrid::OnSelectByMouse(Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                   QPoint point) {
    if (m_nRows <= m_nFixRows || m_nCols <= m_nFixCols || !m_rcArea.PtInRect(point))
        return;
    const int prevRow = m_nFocusRow, prevCol = m_nFocusCol;
    const QPoint hit = GetRowColOnMousePos(point);
    int row = hit.y(), col = hit.x();
    // A press on the fixed part counts for the first shown row or column, and one past the end for
    // the last. With 20 rows a hit on row 25 becomes 19.
    if (row < m_nFixRows)
        row = m_nTopRow;
    else if (row >= m_nRows)
        row = m_nRows - 1;
    if (col < m_nFixCols)
        col = m_nLeftCol;
    else if (col >= m_nCols)
        col = m_nCols - 1;
    // The limits above can still give an invalid cell, for example when the top row is -1.
    if (!ValidCell(row, col))
        return;
    const bool changed = row != prevRow || col != prevCol;
    // The interface is asked only when the cell would change. After a refusal the grid takes the
    // keyboard focus but leaves selection and focus cell as they were.
    if (changed && m_pInterface && !m_pInterface->OnGridCanChangeSel(m_nID, row, col)) {
        setFocus();
        return;
    }
    m_nFocusRow = row;
    m_nFocusCol = col;

    // In single selection both modifiers are ignored, and the press ends in the plain branch
    // below.
    const bool shift = !m_bSingleSelect && (mods & Qt::ShiftModifier);
    const bool ctrl = !m_bSingleSelect && (mods & Qt::ControlModifier);
    // Shift is tested first, so it wins when Ctrl is held too. The anchor stays in place, which
    // lets repeated Shift clicks stretch the area from the same starting cell.
    if (shift) {
        m_selection.clear();
        // An anchor left at -1 or now in the fixed rows or past the end cannot start an area, so
        // the pressed cell takes its place.
        if (m_nAnchorRow < m_nFixRows || m_nAnchorRow >= m_nRows || !ValidCol(m_nAnchorCol)) {
            m_nAnchorRow = row;
            m_nAnchorCol = col;
        }
        SetAreaSelect(m_nAnchorRow, m_nAnchorCol, row, col);
    } else if (ctrl) {
        m_nAnchorRow = row;
        m_nAnchorCol = col;
        // With Ctrl the right button toggles like the left one in mode 1, adds the cell without
        // toggling in mode 2, and otherwise changes no selection.
        const bool toggle =
            button == Qt::LeftButton || (button == Qt::RightButton && m_nRButtonSelectMode == 1);
        if (toggle) {
            if (m_nSelectMode == 1)
                SetRowTurnSelect(row);
            else
                SetCellTurnSelect(row, col);
        } else if (button == Qt::RightButton && m_nRButtonSelectMode == 2) {
            SetAreaSelect(row, col, row, col);
        }
    } else {
        m_nAnchorRow = row;
        m_nAnchorCol = col;
        SelectFocusAlone();
    }

    SetRowToVisible(row);
    if (m_nSelectMode == 0 || m_bAllowEdit)
        SetColToVisible(col);
    if (m_bAllowEdit) {
        m_bSkipNextMouseMove = true;
        // The focus fields already name the new cell, so the old one is passed explicitly. The
        // write-back has to come before LoadEditors, or the typed texts would be replaced before
        // they are stored.
        WriteBackEditors(prevRow, prevCol, true);
        LoadEditors(true);
        MoveEdit(row, col);
        m_pEditVess->FocusItem();
    }
    if (changed && m_pInterface)
        m_pInterface->OnGridChangeSel(m_nID, prevRow, prevCol);

    // The check box belongs to the main cell, so a press on another cell of its group toggles the
    // same box. It toggles even when the focus cell did not change.
    int cr = row, cc = col;
    MainCellOf(cr, cc);
    if (IsCellUseCheck(cr, cc)) {
        const bool now = !GetCellCheck(cr, cc);
        SetCellCheck(cr, cc, now);
        if (m_pInterface)
            m_pInterface->OnGridCheckChange(m_nID, cr, cc, now);
    }
    ReDraw();
    // Lets mouseMoveEvent carry the selection along while the left button is held. While editing,
    // a drag does not select.
    if (!m_bAllowEdit)
        m_bCaptured = true;
    setFocus();
}

void CCorvaneGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // m_nResizeCol was set by an earlier move over a column border, and such a press neither
        // selects nor follows a link.
        if (m_nResizeCol >= 0) {
            m_bDragging = true;
            // The line starts on the column's last pixel, and release computes line - left + 1.
            // With left 50 and right 130 the line is at 129, so releasing without moving keeps the
            // width of 80.
            m_nDragLineX = m_nDragStartLineX = GetCellRect(0, m_nResizeCol).right - 1;
            m_nDragMouseX = pt.x();
            m_nDragMouseY = pt.y();
            setFocus();
            update();
        } else if (m_nLinkState == 0) {
            OnSelectByMouse(Qt::LeftButton, event->modifiers(), pt);
        } else if (m_nLinkState == 1) {
            // A press on a link selects nothing. State 2 means pressed and still on the link, and
            // the click is reported only on release.
            m_nLinkState = 2;
            update();
        }
    } else if (event->button() == Qt::RightButton) {
        // A right press during a border drag cancels it and leaves the width alone. The value -2
        // makes the next move event do nothing but return to the normal state.
        if (m_bDragging) {
            m_bDragging = false;
            m_nResizeCol = -2;
            UpdateLinkCursor();
            ReDraw();
        } else if (m_nRButtonSelectMode == 0 ||
                   (m_nRButtonSelectMode == 3 && (event->modifiers() & Qt::ControlModifier))) {
            setFocus();
        } else {
            OnSelectByMouse(Qt::RightButton, event->modifiers(), pt);
        }
    }
    QWidget::mousePressEvent(event);
}

// The checks run from the most binding state to the least: cancelled resize, border drag, border
// test, skipped move, editing, active link, drag selection, plain hover.
void CCorvaneGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    const bool leftDown = event->buttons() & Qt::LeftButton;
    if (m_nResizeCol == -2) {
        m_nResizeCol = -1;
        UpdateLinkCursor();
        return;
    }
    if (m_bDragging && leftDown) {
        const int colLeft = GetCellRect(0, m_nResizeCol).left;
        // For column 0 the line stops 4 pixels right of the column's left edge, which gives a
        // width of 5 on release.
        const int minX = m_nResizeCol == 0 ? colLeft + 4 : colLeft - m_rcArea.left + 5;
        int candidate = m_nDragLineX + (pt.x() - m_nDragMouseX);
        int raised = 0;
        if (candidate < minX) {
            raised = minX - candidate;
            candidate = minX;
        }
        if (candidate != m_nDragLineX) {
            m_nDragLineX = candidate;
            update();
        }
        // Adding the raised amount keeps line and pointer together at the limit. With the line and
        // pointer at 100 and a limit of 60, moving to 40 stores 60 as the pointer position, so the
        // line stays until the pointer is back past 60.
        m_nDragMouseX = pt.x() + raised;
        m_nDragMouseY = pt.y();
        return;
    }
    if (event->buttons() == Qt::NoButton)
        HitTestColBorder(pt);
    // Set by a press while editing, so that the first move after the editors were placed is
    // dropped.
    if (m_bSkipNextMouseMove) {
        m_bSkipNextMouseMove = false;
        return;
    }
    if (m_bAllowEdit) {
        SetMouseCellWorkByMouseMove(pt);
        return;
    }
    if (m_nLinkState != 0) {
        const int old = m_nLinkState;
        SetMouseCellWorkByMouseMove(pt);
        if (m_nLinkState == old)
            return;
        // A change from state 2 or 3 means the pointer left or came back to a pressed link, so the
        // cell is painted anew.
        if (old == 2 || old == 3)
            update();
        UpdateLinkCursor();
        return;
    }
    if (leftDown && m_bCaptured) {
        if (m_nRows <= m_nFixRows || m_nCols <= m_nFixCols)
            return;
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
            return;
        const int prevRow = m_nFocusRow, prevCol = m_nFocusCol;
        const QPoint hit = GetRowColOnMousePos(pt);
        int row = hit.y(), col = hit.x();
        // Over the fixed rows the row just above the top one is taken: with 2 fixed rows and top
        // row 7 this gives 6, and at the very top it stays at 2.
        if (row < m_nFixRows)
            row = m_nTopRow > m_nFixRows ? m_nTopRow - 1 : m_nTopRow;
        else if (row >= m_nRows)
            row = m_nRows - 1;
        if (col < m_nFixCols)
            col = m_nLeftCol;
        else if (col >= m_nCols)
            col = m_nCols - 1;
        // Moves inside one cell end here, so the interface hears of each new cell once.
        if (!ValidCell(row, col) || (row == prevRow && col == prevCol))
            return;
        // The anchor moves with the focus, so a drag carries a single selection along and does not
        // span an area.
        m_nFocusRow = m_nAnchorRow = row;
        m_nFocusCol = m_nAnchorCol = col;
        SelectFocusAlone();
        ReDraw();
        if (m_pInterface)
            m_pInterface->OnGridChangeSel(m_nID, prevRow, prevCol);
        return;
    }
    SetMouseCellWorkByMouseMove(pt);
    if (m_nLinkState == 1)
        UpdateLinkCursor();
}

void CCorvaneGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (m_pInterface)
            m_pInterface->OnGridRButtonUp(m_nID, static_cast<UINT>(event->modifiers()), pt);
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_bCaptured = false;
    if (m_bDragging) {
        m_bDragging = false;
        const int left = GetCellRect(0, m_nResizeCol).left;
        SetColWidth(m_nResizeCol, static_cast<short>(m_nDragLineX - left + 1));
        ReDraw();
    }
    if (m_nLinkState == 2 || m_nLinkState == 3) {
        const bool clicked = m_nLinkState == 2;
        const int row = m_nLinkRow, col = m_nLinkCol;
        // The state goes to 0 first because SetMouseCellWorkByMouseMove only switches between 2
        // and 3 while a link is pressed. Row and column were copied before, since that call
        // overwrites them from state 0.
        m_nLinkState = 0;
        SetMouseCellWorkByMouseMove(pt);
        ReDraw();
        if (clicked && m_pInterface)
            m_pInterface->OnGridTextLinkClick(this, row, col);
    }
    QWidget::mouseReleaseEvent(event);
}

void CCorvaneGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Reports the focus row, which need not be the row under the pointer.
    if (event->button() == Qt::LeftButton && m_pInterface)
        m_pInterface->OnGridDblClk(m_nID, m_nFocusRow);
    // The base implementation calls mousePressEvent, so the second press selects and toggles a
    // check box just as a single press does.
    QWidget::mouseDoubleClickEvent(event);
}

// States 0 and 1 follow the pointer, off or on a link. States 2 and 3 keep the pressed cell and
// only record whether the pointer is still on its text, so a release elsewhere is no click.
void CCorvaneGrid::SetMouseCellWorkByMouseMove(QPoint point) {
    const QPoint hit = GetRowColOnMousePos(point);
    int row = hit.y(), col = hit.x();
    if (ValidCell(row, col))
        MainCellOf(row, col);
    const bool onLink =
        ValidCell(row, col) && GetCellShowTextLink(row, col) && PtOnCellShowText(point, row, col);
    const bool sameCell = row == m_nLinkRow && col == m_nLinkCol;
    switch (m_nLinkState) {
    case 0:
    case 1:
        m_nLinkRow = row;
        m_nLinkCol = col;
        m_nLinkState = onLink ? 1 : 0;
        break;
    case 2:
        if (!(sameCell && onLink))
            m_nLinkState = 3;
        break;
    case 3:
        if (sameCell && onLink)
            m_nLinkState = 2;
        break;
    default:
        break;
    }
}

void CCorvaneGrid::UpdateLinkCursor() {
    if (m_nResizeCol >= 0)
        setCursor(Qt::SizeHorCursor);
    else if (m_nLinkState == 1 || m_nLinkState == 2)
        setCursor(Qt::PointingHandCursor);
    else if (m_nLinkState == 3)
        setCursor(Qt::ArrowCursor);
    else
        unsetCursor();
}

void CCorvaneGrid::HitTestColBorder(QPoint point) {
    if (!m_bAllowAdjustColWidth || m_nResizeCol == -2)
        return;
    const int old = m_nResizeCol;
    m_nResizeCol = -1;
    if (m_rcArea.PtInRect(point) && m_nRows > 0 && m_nFixRows > 0 &&
        point.y() - m_rcArea.top < FixedHeight()) {
        // Starts at the left edge of the first scrolled column, which the offset may push under
        // the fixed part. Fixed columns are not walked, so their borders cannot be dragged.
        int x = m_rcArea.left + FixedWidth() - m_nHorzOffset;
        const int last = GetVisiblePartRightCol();
        for (int c = std::max(m_nLeftCol, m_nFixCols); c <= last; ++c) {
            // A hidden column shares its right edge with the column before it and must not take
            // the hit from that one.
            const int w = GetColShowWidth(c);
            if (w == 0)
                continue;
            x += w;
            // The border catches four pixels around the right edge x: for x = 200 these are 198 to
            // 201.
            if (x - 3 < point.x() && point.x() < x + 2) {
                m_nResizeCol = c;
                break;
            }
        }
    }
    if (old != m_nResizeCol)
        UpdateLinkCursor();
}

// Rebuilds the layout of the text from font, alignment and lines, so it has to agree with the way
// the cell is painted.
bool CCorvaneGrid::PtOnCellShowText(QPoint pt, int row, int col) const {
    if (!ValidCell(row, col))
        return false;
    MainCellOf(row, col);
    const grid::CellAttr* attr = CellAttrOf(row, col);
    const bool member = attr && (attr->flags & grid::CellAttr::Member);
    const CRect rc = member ? GetComRect(row, col) : GetCellRect(row, col);
    const QStringList lines = grid::CutRichText(Cell(row, col).text);
    const int n = static_cast<int>(lines.size());
    if (n == 0)
        return false;
    const QFontMetrics fm(m_font);
    // Each line takes the font height plus a gap of 3, and the last gap is not counted. With a
    // font height of 15, two lines fill 18 * 2 - 3 = 33 pixels.
    const int lh = fm.height() + 3;
    const int va = GetCellVerAlignment(row, col);
    const int top = va == 1   ? rc.top
                    : va == 2 ? rc.bottom - lh * n + 3
                              : rc.top + (rc.Height() - lh * n + 3) / 2;
    if (pt.y() < top || pt.y() >= top + lh * n - 3)
        return false;
    const int w = fm.horizontalAdvance(lines[(pt.y() - top) / lh]);
    int from, to;
    switch (GetCellHorAlignment(row, col)) {
    case 0:
        from = rc.left + (rc.Width() - w) / 2, to = from + w;
        break;
    case 1:
        from = rc.left, to = rc.left + w + 3;
        break;
    case 2:
        from = rc.right - w - 4, to = rc.right;
        break;
    default:
        return false;
    }
    return from <= pt.x() && pt.x() < to;
}
