// The older control's mouse handling, create tools, in-place edit and cursor.
#include "platform/MouseFlags.h"
#include "sketchpad/current/SkpCreateTools.h"
#include "sketchpad/legacy/CSketchpadCtrl.h"
#include "sketchpad/legacy/SKCursors.h"
#include "sketchpad/legacy/SKObjects.h"
#include "sketchpad/legacy/SkRounding.h"

#include <QMouseEvent>

namespace {

// In pixels, on each side, so the edit window stays inside the frame of DrawEdit: a frame from 50
// to 100 gives an edit at 52, 46 wide.
constexpr double kEditInset = 2.0;

// An unknown mode keeps the present state. After a finished release that is DragNone, so a press
// in mode 7 creates nothing.
short DragStateOf(short mode, short current) {
    switch (mode) {
    case 0:
        return CSketchpadCtrl::DragNone;
    case 1:
        return CSketchpadCtrl::DragText;
    case 2:
        return CSketchpadCtrl::DragLine;
    case 3:
        return CSketchpadCtrl::DragRectangle;
    case 4:
        return CSketchpadCtrl::DragGrid;
    default:
        return current;
    }
}

} // namespace

// Searches in painting order, so where two objects overlap the one painted first is found.
POSITION CSketchpadCtrl::FirstHit(QPoint point) const {
    for (POSITION pos = m_objList.GetHeadPosition(); pos; pos = pos->next)
        if (pos->obj->PtInObj(point))
            return pos;
    return nullptr;
}

void CSketchpadCtrl::OnLButtonDown(unsigned flags, QPoint point) {
    // The open text is stored first, and an empty text object removed, before the press can select
    // or create anything.
    EndEdit();
    setFocus(Qt::MouseFocusReason);
    if (m_selection.OnLButtonDown(flags, point))
        return;
    m_ptDown = point;
    m_nDragState = DragStateOf(m_nEditMode, m_nDragState);
    // With editing on, Ctrl keeps the earlier selection: a click on A, then Ctrl on B, selects
    // both. A press on empty ground clears it even with Ctrl.
    if (m_nEditMode == 0) {
        if (!(m_bEdit && (flags & platform::MK_CONTROL)))
            m_selection.RemoveAll();
        if (const POSITION hit = FirstHit(point))
            m_selection.Add(hit);
        else
            m_selection.RemoveAll();
    }
    update();
}

void CSketchpadCtrl::OnMouseMove(unsigned flags, QPoint point) {
    if (!m_edit.IsOpen() && m_selection.OnMouseMove(flags, point))
        return;
    // The hit type dates from the last hover in mode 0, so in a tool mode a drag can still move
    // the selection.
    if ((flags & platform::MK_LBUTTON) && m_bEdit && m_nMouseHitType == SKP_HIT_OBJECT) {
        m_selection.Move(SKPoint(m_ptDown), SKPoint(point));
        // Each event moves the selection by the step since the last one: 300 to 303 to 305 gives
        // 3, then 2. MakeObject also starts from this point.
        m_ptDown = point;
        update();
        return;
    }
    if (m_nEditMode == 0)
        TestMouseHitType(point);
    // Follows the hit test, whose result it reads.
    SetCursor();
    m_ptCurrent = point;
    update();
}

void CSketchpadCtrl::TestMouseHitType(QPoint point) {
    m_posHit = FirstHit(point);
    m_nMouseHitType = m_posHit ? SKP_HIT_OBJECT : SKP_HIT_NONE;
}

// The release point is ignored; the object ends at the last m_ptCurrent. MakeObject runs before
// the selection is cleared, because NewLine hands that selection to the line tool.
void CSketchpadCtrl::OnLButtonUp(unsigned, QPoint) {
    if (m_nDragState == DragNone)
        return;
    const POSITION made = MakeObject();
    m_selection.RemoveAll();
    if (made)
        m_selection.Add(made);
    m_nDragState = DragNone;
    update();
}

POSITION CSketchpadCtrl::MakeObject() {
    const SKRect spanned(m_ptDown.x(), m_ptDown.y(), m_ptCurrent.x(), m_ptCurrent.y());
    switch (m_nDragState) {
    case DragText: {
        const POSITION pos = CreateObj(SKP_OBJ_TEXT);
        // The rectangle must be set before EditObj, which places the edit window by the object's
        // frame.
        static_cast<SKTextObj*>(pos->obj)->m_rect =
            SkpTextBoxRect(SKPoint(m_ptDown), SKPoint(m_ptCurrent), m_font);
        EditObj(pos);
        return pos;
    }
    case DragLine:
        return NewLine(SKPoint(m_ptDown), SKPoint(m_ptCurrent));
    case DragRectangle:
        return AddRectangle(spanned, 0);
    case DragGrid:
        return NewGrid(spanned, 0);
    default:
        return nullptr;
    }
}

// The two callbacks let the tool create and remove objects through the control, so a removed line
// is also dropped as the hover hit.
POSITION CSketchpadCtrl::NewLine(SKPoint a, SKPoint b) {
    const SkpLineTool tool{[this](short type) { return CreateObj(type); },
                           [this](POSITION pos) { RemoveObj(pos); }};
    return tool.NewLine(m_selection, a, b);
}

void CSketchpadCtrl::EditObj(POSITION pos) {
    EndEdit();
    m_posEdit = pos;
    SkpRect rc;
    pos->obj->GetRectFrame(rc);
    // Edges are rounded one by one and the size is their difference: a frame from 10.4 to 50.6
    // gives 12 and 49, so a width of 37.
    const int l = SkRound(rc.left + kEditInset), t = SkRound(rc.top + kEditInset);
    m_edit.Open(
        this, QRect(l, t, SkRound(rc.right - kEditInset) - l, SkRound(rc.bottom - kEditInset) - t));
}

void CSketchpadCtrl::OnKillfocusEdit() {
    EndEdit();
}

void CSketchpadCtrl::EndEdit() {
    if (!m_edit.IsOpen())
        return;
    const QString text = m_edit.Close();
    const POSITION pos = m_posEdit;
    // Reset before the object may be deleted, so that Draw finds no stale position.
    m_posEdit = nullptr;
    if (!pos)
        return;
    pos->obj->m_strText = text;
    // Only a text object vanishes when left empty; other types stay, with an empty text.
    if (text.isEmpty() && pos->obj->GetType() == SKP_OBJ_TEXT) {
        RemoveObj(pos);
        m_selection.RemoveAll();
    }
    update();
}

void CSketchpadCtrl::SetCursor() {
    if (m_selection.SetHitCursor())
        return;
    if (m_nMouseHitType == SKP_HIT_OBJECT) {
        setCursor(SkLoadCursor(IDC_SK_OBJECT));
        return;
    }
    switch (m_nEditMode) {
    case 0:
        setCursor(Qt::ArrowCursor);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        // Relies on consecutive cursor ids: mode 1 gives 30003 and mode 4 gives 30006.
        setCursor(SkLoadCursor(IDC_SK_TEXT + m_nEditMode - 1));
        break;
    default:
        setCursor(Qt::BlankCursor);
        break;
    }
}

void CSketchpadCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(platform::MouseFlagsOf(event->buttons(), event->modifiers()),
                      event->position().toPoint());
}

void CSketchpadCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(platform::MouseFlagsOf(event->buttons(), event->modifiers()),
                    event->position().toPoint());
}

void CSketchpadCtrl::mouseMoveEvent(QMouseEvent* event) {
    // Qt reports no single button for a move, so held buttons are taken from buttons() and there
    // is no left-button filter.
    OnMouseMove(platform::MouseFlagsOf(event->buttons(), event->modifiers()),
                event->position().toPoint());
}
