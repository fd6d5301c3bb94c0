/*
 * Sets up the drawing control and manages its objects, selection, background picture and records.
 * Objects enter through Insert, which links them to the control, whether they come from the host,
 * from a create tool or from a record. Operations that change the selection or remove objects
 * first close the in-place edit where it could refer to them, and tell the host afterwards if one
 * is set. Positions point into the object list, so the hover, edit and selection marks have to be
 * dropped together with the objects they name.
 */
#include "sketchpad/current/BSketchpadCtrl.h"

#include "platform/Archive.h"
#include "platform/MessageBox.h"
#include "sketchpad/current/BSkpGridObj.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/SkpRecords.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <utility>

namespace {
// A circular arrow, hot spot in its centre.
QCursor RotateCursorPicture() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The wide white stroke goes down first and the narrow black one over it, which leaves a white
    // rim that keeps the arrow visible on dark drawings.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 4.0}, {QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree: start at 60 degrees, sweep 270
        // counter-clockwise, leaving a quarter open for the arrow head.
        p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 270 * 16);
        p.drawLine(QPointF(15.5, 4), QPointF(19, 7.5));
        p.drawLine(QPointF(15.5, 4), QPointF(19.5, 2.5));
    }
    return QCursor(picture, 12, 12);
}
} // namespace

BSketchpadCtrl::BSketchpadCtrl(QWidget* parent)
    : QAbstractScrollArea(parent), m_selection(this), m_font(QApplication::font()) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unnoticed.
    viewport()->setMouseTracking(true);
    // Qt then no longer clears the viewport before a paint event, so painting has to cover every
    // exposed pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The pictures of the control's own cursors are ours to choose; without them the pointer
    // would vanish over objects and while a create tool is armed.
    m_hMoveCursor = QCursor(Qt::SizeAllCursor);
    m_hRotateCursor = RotateCursorPicture();
    m_hCreateCursor1 = m_hCreateCursor2 = m_hCreateCursor3 = m_hCreateCursor4 =
        QCursor(Qt::CrossCursor);
    viewport()->setAutoFillBackground(false);
    // Both bars until the first size tells which the work area needs.
    m_edit.onKillFocus = [this] { OnKillfocusEdit(); };
    m_edit.onChange = [this](const QString& text) { OnChangeEdit(text); };
    m_edit.onKey = [this](QKeyEvent* event) { return PreTranslateKeyDown(event); };
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        bar->setSingleStep(kLineStep);
        // Maps Qt's slider actions to the control's scroll codes. The lambda copies o and bar
        // because both are loop variables. Actions without a case, such as jumping to an end, do
        // nothing here.
        connect(bar, &QScrollBar::actionTriggered, this, [this, o, bar](int action) {
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                return OnScroll(o, SB_LINEUP, 0);
            case QAbstractSlider::SliderSingleStepAdd:
                return OnScroll(o, SB_LINEDOWN, 0);
            case QAbstractSlider::SliderPageStepSub:
                return OnScroll(o, SB_PAGEUP, 0);
            case QAbstractSlider::SliderPageStepAdd:
                return OnScroll(o, SB_PAGEDOWN, 0);
            case QAbstractSlider::SliderMove:
                // The signal comes before the bar's value is updated, so the dragged place is read
                // from sliderPosition.
                return OnScroll(o, SB_THUMBTRACK, bar->sliderPosition());
            default:
                return;
            }
        });
    }
}

BSketchpadCtrl::~BSketchpadCtrl() {
    // Cleared first, so that an edit losing focus during destruction cannot call EndEdit on a
    // control that is being taken apart.
    m_edit.onKillFocus = nullptr;
    m_picture.Release();
    m_objList.RemoveAll();
}

// Sets the back pointer that the object needs for repaint requests. It neither assigns an ID nor
// repaints; both are left to the caller.
POSITION BSketchpadCtrl::Insert(BSkpBaseObj* obj) {
    obj->m_pSketchpad = this;
    return m_objList.Insert(obj);
}

// Replaces whatever ID the object had with a fresh one from the list.
POSITION BSketchpadCtrl::AddObj(BSkpBaseObj* obj, bool autoDelete) {
    obj->m_bAutoDelete = autoDelete;
    obj->m_lID = static_cast<std::int32_t>(m_objList.TakeNextID());
    const POSITION pos = Insert(obj);
    InvalidateAll();
    return pos;
}

// Gives null for types without a class of their own, among them the tool types for lines and
// rectangles. The object comes from new here, so it is marked for automatic deletion. Repainting
// is up to the caller.
POSITION BSketchpadCtrl::CreateObj(short type) {
    BSkpBaseObj* obj = nullptr;
    const long id = m_objList.TakeNextID();
    switch (type) {
    case SKP_OBJ_TEXT:
        obj = new BSkpTextObj(id);
        break;
    case SKP_OBJ_FOLDLINE:
        obj = new FoldLineObj(id);
        break;
    case SKP_OBJ_POLYGON:
        obj = new BSkpPolygonObj(id);
        break;
    case SKP_OBJ_GRID:
        obj = new BSkpGridObj(id);
        break;
    default:
        return nullptr;
    }
    obj->m_bAutoDelete = 1;
    return Insert(obj);
}

void BSketchpadCtrl::RemoveObj(POSITION pos) {
    // The hover mark would otherwise keep pointing at a removed entry. The selection is not
    // touched, so a caller removing selected objects has to clear it.
    if (m_posHit == pos) {
        m_posHit = nullptr;
        m_nMouseHitType = SKP_HIT_NONE;
    }
    m_objList.Remove(pos);
}

void BSketchpadCtrl::ResetContent() {
    // Has to run while the edited object still exists. False suppresses the callback for an
    // emptied text.
    EndEdit(false);
    m_objList.RemoveAll();
    m_selection.RemoveAll();
    m_posEdit = nullptr;
    m_posHit = nullptr;
    InvalidateAll();
}

// Called after the selection has changed, with the focus from before the change. The old object
// hears of the loss first, then the host; an unchanged focus is reported to neither. The old
// position must still be valid.
void BSketchpadCtrl::ChangeFocus(POSITION oldFocus) {
    const POSITION focus = m_selection.GetFocus();
    if (focus == oldFocus)
        return;
    if (oldFocus)
        oldFocus->obj->OnKillFocus(focus ? focus->obj : nullptr);
    if (m_pInterface)
        m_pInterface->OnFocusObjChanged(this, focus);
}

void BSketchpadCtrl::SelectObjs(const QList<POSITION>& list) {
    const POSITION oldFocus = m_selection.GetFocus();
    // Adds to the present selection and does not clear it first.
    for (POSITION pos : list)
        m_selection.Add(pos);
    ChangeFocus(oldFocus);
}

void BSketchpadCtrl::MoveSelectObjsTo(int x, int y) {
    const SkpRect& frame = m_selection.GetFrame();
    // Copied before the move, because frame refers to the selection's own rectangle. With its
    // corner at (40, 30) and a target of (100, 50), Move gets exactly these two points.
    const SkpPoint from(frame.left, frame.top);
    m_selection.Move(from, SkpPoint(x, y));
    InvalidateAll();
}

void BSketchpadCtrl::RemoveSelObj() {
    EndEdit(true);
    // RemoveObj leaves the selection alone, so it can be cleared after the loop. ChangeFocus is
    // not used here: it would call OnKillFocus on an object already removed.
    for (POSITION pos : m_selection.Positions())
        RemoveObj(pos);
    m_selection.RemoveAll();
    if (m_pInterface)
        m_pInterface->OnFocusObjChanged(this, nullptr);
    InvalidateAll();
}

IBSketchpadCtrl* BSketchpadCtrl::SetInterface(IBSketchpadCtrl* host) {
    m_pInterface = host;
    // Returns the host just set, not the previous one.
    return host;
}

void BSketchpadCtrl::BeginCreateObjMode(short type, short cursorKind) {
    m_nCreateType = type;
    m_nCreateCursor = cursorKind;
    // Only arms the tool; no object is created yet.
    m_nCreateState = CreateArmed;
}

bool BSketchpadCtrl::AttachBackPicture(const QByteArray& data) {
    const bool ok = m_picture.Load(data);
    if (!ok)
        platform::MessageBox(this, QStringLiteral("从流中装载图像失败！"));
    InvalidateAll();
    return ok;
}

void BSketchpadCtrl::DeleteBackPicture() {
    m_picture.Release();
    InvalidateAll();
}

void BSketchpadCtrl::Serialize(platform::Archive& ar) {
    // An archive opened for loading is left unread.
    if (ar.IsStoring())
        SkpRecords::WriteDrawing(ar, m_objList.Objects());
}

void BSketchpadCtrl::SerializeOutObj(platform::Archive& ar, POSITION pos) {
    SkpRecords::WriteObjectRecord(ar, *pos->obj);
}

POSITION BSketchpadCtrl::SerializeCreateObj(platform::Archive& ar) {
    // The host decides which object a type becomes. Without a host, or when it sets nothing, the
    // factory yields null.
    const SkpObjFactory factory = [this](short type) -> BSkpBaseObj* {
        BSkpBaseObj* obj = nullptr;
        if (m_pInterface)
            m_pInterface->OnCreateObj(this, type, &obj);
        return obj;
    };
    BSkpBaseObj* obj = SkpRecords::ReadObjectRecord(ar, factory);
    // Insert instead of AddObj, which would overwrite the ID of the record.
    return obj ? Insert(obj) : nullptr;
}

void BSketchpadCtrl::NotifyObjShapeChanged(BSkpBaseObj* obj) {
    if (m_pInterface)
        m_pInterface->OnObjShapeChanged(this, obj);
}

void BSketchpadCtrl::OnSelectionRotated() {
    if (m_pInterface)
        m_pInterface->OnSelObjsRotated(this);
}

void BSketchpadCtrl::OnSelectionStretched() {
    if (m_pInterface)
        m_pInterface->OnSelObjsStretched(this);
}

void BSketchpadCtrl::InvalidateAll() {
    // Schedules a repaint of the viewport, where the drawing is shown, so several calls in a row
    // can end in one paint event.
    viewport()->update();
}
