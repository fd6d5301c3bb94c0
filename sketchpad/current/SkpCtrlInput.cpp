// The input side of the drawing control: the left button, pointer moves, the arrow keys, the
// create tools, the in-place text edit and the cursor.
#include "platform/MouseFlags.h"
#include "sketchpad/current/BSketchpadCtrl.h"
#include "sketchpad/current/BSkpGridObj.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/SkpCreateTools.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>

namespace {

// A press must travel more than this many pixels across or down before it drags: 10 does nothing,
// 11 starts the move.
constexpr int kDragThreshold = 10;
constexpr double kEditInset = 2.0;

unsigned FlagsOf(const QMouseEvent* event) {
    return platform::MouseFlagsOf(event->buttons(), event->modifiers());
}

} // namespace

// Where objects overlap, the one nearest the list's head wins. The point is in work-area
// coordinates.
POSITION BSketchpadCtrl::FirstHit(QPoint point) const {
    for (POSITION pos = m_objList.GetHeadPosition(); pos; pos = pos->next)
        if (pos->obj->PtInObj(point))
            return pos;
    return nullptr;
}

// Turns the point back by the object's angle about its centre, then measures it from the frame's
// top left corner, so objects handle the mouse as if they were not turned. With angle 0 and a
// frame at (100,50), the point (110,55) becomes (10,5).
SkpPoint BSketchpadCtrl::LocalPoint(const BSkpBaseObj* obj, QPoint point) {
    SkpRect frame;
    obj->GetRectFrame(frame);
    return BSkpBaseObj::CircumPoint(SkpPoint(point), obj->GetCenterPt(), -obj->GetAngle()) -
           SkpPoint(frame.left, frame.top);
}

void BSketchpadCtrl::OnLButtonDown(unsigned flags, QPoint client) {
    m_bMoved = false;
    const QPoint point = client + ScrollPos();
    // An open edit ends before any hit test, because ending it can remove the text object being
    // edited.
    EndEdit(true);
    setFocus(Qt::MouseFocusReason);
    // The selection gets the press first; when it takes it, neither creating nor selecting
    // happens.
    if (m_selection.OnLButtonDown(flags, point))
        return;
    m_ptDown = point;
    // The hit type is the one found by the last pointer move, so a create drag starts only when
    // that move found no object under the pointer.
    if (m_nMouseHitType != SKP_HIT_OBJECT && m_nCreateState == CreateArmed) {
        m_nCreateState = CreateDragging;
        return;
    }
    if (m_nEditMode == 0) {
        const POSITION oldFocus = m_selection.GetFocus();
        if (const POSITION hit = FirstHit(point)) {
            // Pressing an object that is already selected keeps the whole group, so that it can be
            // dragged together. Control adds to the selection only in edit mode.
            const bool keep =
                m_selection.Contains(hit) || (m_bEdit && (flags & platform::MK_CONTROL));
            if (!keep)
                m_selection.RemoveAll();
            m_selection.Add(hit);
        } else {
            m_selection.RemoveAll();
        }
        ChangeFocus(oldFocus);
    }
    if (const POSITION hit = FirstHit(point))
        hit->obj->OnLButtonDown(flags, LocalPoint(hit->obj, point));
    InvalidateAll();
}

void BSketchpadCtrl::OnMouseMove(unsigned flags, QPoint client) {
    const QPoint point = client + ScrollPos();
    // While the in-place edit is open, the selection is not offered pointer moves.
    if (!m_edit.IsOpen() && m_selection.OnMouseMove(flags, point))
        return;
    if (m_nCreateState != CreateDragging) {
        if ((flags & platform::MK_LBUTTON) && m_bEdit && m_nMouseHitType == SKP_HIT_OBJECT) {
            if (point == m_ptDown)
                return;
            if (!m_bMoved) {
                if (std::abs(m_ptDown.x() - point.x()) <= kDragThreshold &&
                    std::abs(m_ptDown.y() - point.y()) <= kDragThreshold)
                    return;
                m_bMoved = true;
            }
            // Each step runs from the last handled point, and m_ptDown then moves on. After a
            // press at x = 100, a move to 105 is ignored, 112 moves by 12 and 115 by 3 more.
            const QPoint from = m_ptDown;
            m_selection.Move(SkpPoint(from), SkpPoint(point));
            m_ptDown = point;
            InvalidateAll();
            if (m_pInterface)
                m_pInterface->OnSelObjsMoved(this, from, point);
            return;
        }
        if (m_nEditMode == 0) {
            // The old object is kept for comparison, since TestMouseHitType replaces m_posHit and
            // sends the leave itself. The calls thus come in the order leave, hover, move, with
            // hover only on entering an object.
            const POSITION before = m_posHit;
            TestMouseHitType(point);
            if (m_posHit && m_posHit != before)
                m_posHit->obj->OnMouseHover();
            if (m_posHit)
                m_posHit->obj->OnMouseMove(flags, LocalPoint(m_posHit->obj, point));
        }
    }
    SetCursor();
    m_ptCurrent = point;
    InvalidateAll();
}

void BSketchpadCtrl::TestMouseHitType(QPoint point) {
    const POSITION before = m_posHit;
    m_nMouseHitType = SKP_HIT_NONE;
    m_posHit = FirstHit(point);
    if (m_posHit)
        m_nMouseHitType = SKP_HIT_OBJECT;
    if (before && before != m_posHit)
        before->obj->OnMouseLeave();
}

void BSketchpadCtrl::OnMouseLeave() {
    if (m_posHit) {
        m_posHit->obj->OnMouseLeave();
        m_posHit = nullptr;
    }
}

void BSketchpadCtrl::OnLButtonUp(unsigned flags, QPoint client) {
    m_bMoved = false;
    const QPoint point = client + ScrollPos();
    // The drag is finished before the hit test, so the new object can receive this button release.
    if (m_nCreateState == CreateDragging && m_nCreateType != 0)
        FinishCreateDrag();
    if (const POSITION hit = FirstHit(point))
        hit->obj->OnLButtonUp(flags, LocalPoint(hit->obj, point));
}

// Turns the finished drag into an object and returns its position, or null when nothing was made.
// The tool goes back to armed, so another drag can follow. The host is asked first, and the
// built-in types are made only when it supplies no object.
POSITION BSketchpadCtrl::FinishCreateDrag() {
    m_nCreateState = CreateArmed;
    POSITION made = nullptr;
    BSkpBaseObj* hostObj = nullptr;
    if (m_pInterface)
        m_pInterface->OnCreateObj(this, m_nCreateType, &hostObj);
    if (hostObj) {
        // An object from the host gets its ID and its control here, before it is sized and
        // inserted.
        hostObj->m_lID = static_cast<std::int32_t>(m_objList.TakeNextID());
        hostObj->m_pSketchpad = this;
        hostObj->InitRect(SkpPoint(m_ptDown), SkpPoint(m_ptCurrent));
        made = Insert(hostObj);
    } else {
        const SkpRect spanned(m_ptDown.x(), m_ptDown.y(), m_ptCurrent.x(), m_ptCurrent.y());
        switch (m_nCreateType) {
        case SKP_OBJ_TEXT:
            made = MakeTextBox();
            break;
        case SKP_OBJ_LINE:
            made = NewLine(SkpPoint(m_ptDown), SkpPoint(m_ptCurrent));
            break;
        case SKP_OBJ_RECTANGLE:
            made = AddRectangle(spanned, 0);
            break;
        case SKP_OBJ_GRID:
            made = NewGrid(spanned, 0);
            break;
        default:
            break;
        }
    }
    if (made && m_pInterface)
        m_pInterface->OnFocusObjChanged(this, made);
    // The old selection is emptied only now because NewLine needs it to find the fold line to
    // join.
    m_selection.RemoveAll();
    if (made)
        m_selection.Add(made);
    InvalidateAll();
    return made;
}

// The rectangle is set before the edit opens, since EditRect takes the edit's place from it. A box
// left without text is removed again by EndEdit.
POSITION BSketchpadCtrl::MakeTextBox() {
    const POSITION pos = CreateObj(SKP_OBJ_TEXT);
    static_cast<BSkpTextObj*>(pos->obj)->m_rect =
        SkpTextBoxRect(SkpPoint(m_ptDown), SkpPoint(m_ptCurrent), m_font);
    EditObj(pos);
    return pos;
}

POSITION BSketchpadCtrl::NewLine(SkpPoint a, SkpPoint b) {
    const SkpLineTool tool{[this](short type) { return CreateObj(type); },
                           [this](POSITION pos) { RemoveObj(pos); }};
    return tool.NewLine(m_selection, a, b);
}

POSITION BSketchpadCtrl::AddRectangle(SkpRect rc, double angle) {
    const POSITION pos = CreateObj(SKP_OBJ_POLYGON);
    auto* polygon = static_cast<BSkpPolygonObj*>(pos->obj);
    polygon->InitRect(SkpPoint(rc.left, rc.top), SkpPoint(rc.right, rc.bottom));
    polygon->m_dAngle = angle;
    return pos;
}

POSITION BSketchpadCtrl::NewGrid(SkpRect rc, double angle) {
    const POSITION pos = CreateObj(SKP_OBJ_GRID);
    auto* grid = static_cast<BSkpGridObj*>(pos->obj);
    // A drag up and to the left gives swapped sides: (80,60) to (20,10) becomes left 20, top 10,
    // right 80, bottom 60.
    grid->SetRect(rc.Normalized());
    grid->m_dAngle = angle;
    return pos;
}

// The edit's place in viewport coordinates, 2 units inside the object's frame. A frame from x =
// 100 to 200 with a scroll of 30 gives 72 to 168.
QRect BSketchpadCtrl::EditRect(POSITION pos) const {
    SkpRect rc;
    pos->obj->GetRectFrame(rc);
    rc.left += kEditInset, rc.top += kEditInset, rc.right -= kEditInset, rc.bottom -= kEditInset;
    rc -= SkpPoint(ScrollPos());
    return rc.GetIntRect().ToQRect();
}

void BSketchpadCtrl::EditObj(POSITION pos) {
    // Ending the previous edit clears m_posEdit, so the new position must be set after it.
    EndEdit(true);
    m_posEdit = pos;
    m_edit.Open(viewport(), EditRect(pos));
}

void BSketchpadCtrl::OnChangeEdit(const QString& text) {
    if (m_pInterface && m_posEdit)
        m_pInterface->OnObjTextChanged(this, m_posEdit->obj, text);
}

// Closes the edit and hands its text to the object. A text object left empty is removed, while
// other types keep the empty text. The notify flag governs only the focus callback after such a
// removal.
void BSketchpadCtrl::EndEdit(bool notify) {
    if (!m_edit.IsOpen())
        return;
    const QString text = m_edit.Close();
    const POSITION pos = m_posEdit;
    // Cleared before the object can be removed, so painting and scrolling do not use a position
    // that is gone.
    m_posEdit = nullptr;
    if (!pos)
        return;
    pos->obj->m_strText = text;
    if (text.isEmpty() && pos->obj->GetType() == SKP_OBJ_TEXT) {
        RemoveObj(pos);
        m_selection.RemoveAll();
        if (notify && m_pInterface)
            m_pInterface->OnFocusObjChanged(this, nullptr);
    }
    InvalidateAll();
}

// Moves the selection by one unit for an arrow key. False, for other keys or without a focus
// object, lets the base class handle the key.
bool BSketchpadCtrl::PreTranslateKeyDown(QKeyEvent* event) {
    if (!m_selection.GetFocus())
        return false;
    SkpPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = SkpPoint(-1, 0);
        break;
    case Qt::Key_Up:
        step = SkpPoint(0, -1);
        break;
    case Qt::Key_Right:
        step = SkpPoint(1, 0);
        break;
    case Qt::Key_Down:
        step = SkpPoint(0, 1);
        break;
    default:
        return false;
    }
    m_selection.Move(SkpPoint(), step);
    InvalidateAll();
    return true;
}

void BSketchpadCtrl::SetCursor() {
    // The selection's own cursor goes before those of the objects and create tools.
    if (m_selection.SetHitCursor())
        return;
    std::optional<QCursor> cursor;
    if (m_nMouseHitType == SKP_HIT_OBJECT) {
        if (m_bEdit)
            cursor = m_hMoveCursor;
        else
            cursor = m_posHit ? m_posHit->obj->LoadCursorA() : QCursor(Qt::ArrowCursor);
    } else if (m_nCreateState == CreateOff) {
        cursor = QCursor(Qt::ArrowCursor);
    } else {
        switch (m_nCreateCursor) {
        case 1:
            cursor = m_hCreateCursor1;
            break;
        case 2:
            cursor = m_hCreateCursor2;
            break;
        case 3:
            cursor = m_hCreateCursor3;
            break;
        case 4:
            cursor = m_hCreateCursor4;
            break;
        default:
            break;
        }
    }
    // When no cursor was chosen, as for a create cursor number outside 1 to 4, the pointer is
    // hidden.
    ShowCursor(cursor.value_or(QCursor(Qt::BlankCursor)));
}

void BSketchpadCtrl::ShowCursor(const QCursor& cursor) {
    viewport()->setCursor(cursor);
}

void BSketchpadCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(FlagsOf(event), event->position().toPoint());
}

void BSketchpadCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // Qt leaves the released button out of buttons(), so these flags do not show the left button
    // as down.
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(platform::MouseFlagsOf(event->buttons(), event->modifiers()),
                    event->position().toPoint());
}

void BSketchpadCtrl::mouseMoveEvent(QMouseEvent* event) {
    // Qt sends moves without a pressed button only while mouse tracking is on, and hovering
    // depends on them.
    OnMouseMove(FlagsOf(event), event->position().toPoint());
}

void BSketchpadCtrl::keyPressEvent(QKeyEvent* event) {
    if (PreTranslateKeyDown(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool BSketchpadCtrl::viewportEvent(QEvent* event) {
    // The pointer leaves the viewport rather than the control itself, so the event is caught here;
    // the base class still gets it.
    if (event->type() == QEvent::Leave)
        OnMouseLeave();
    return QAbstractScrollArea::viewportEvent(event);
}
