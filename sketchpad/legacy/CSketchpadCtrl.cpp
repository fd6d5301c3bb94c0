/*
 * Builds, stores and paints the objects of the drawing control. Objects the control makes come
 * from NewObject, and they join the list through Insert, which ties them to the control; the
 * returned list position then serves as the handle for the selection, the hit test and the text
 * edit. Painting walks the same list from the head into an off-screen image, so later objects
 * cover earlier ones.
 */
#include "sketchpad/legacy/CSketchpadCtrl.h"

#include "platform/Archive.h"
#include "sketchpad/current/SkpCreateTools.h"
#include "sketchpad/current/SkpRecords.h"
#include "sketchpad/legacy/SKCursors.h"
#include "sketchpad/legacy/SKObjects.h"
#include "sketchpad/legacy/SkRounding.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

CSketchpadCtrl::CSketchpadCtrl(QWidget* parent)
    : QWidget(parent), m_selection(this, SkpSelectionStyle{false, true, SkRound}),
      m_font(QApplication::font()) {
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button held too, since OnMouseMove picks the cursor and the hit
    // object from them.
    setMouseTracking(true);
    // Qt need not erase the background, because paintEvent covers the whole widget from its
    // buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_edit.onKillFocus = [this] { OnKillfocusEdit(); };
}

CSketchpadCtrl::~CSketchpadCtrl() {
    // Cleared before the list is emptied: a focus loss during teardown would otherwise run EndEdit
    // on a position whose object is gone.
    m_edit.onKillFocus = nullptr;
    m_objList.RemoveAll();
}

short CSketchpadCtrl::GetObjType(POSITION pos) const {
    return pos->obj->GetType();
}
long CSketchpadCtrl::GetObjID(POSITION pos) const {
    return pos->obj->GetID();
}
std::uint32_t CSketchpadCtrl::GetObjData(POSITION pos) const {
    return pos->obj->GetData();
}
void CSketchpadCtrl::SetObjData(POSITION pos, std::uint32_t data) {
    pos->obj->SetData(data);
}

POSITION CSketchpadCtrl::Insert(BSkpBaseObj* obj) {
    obj->m_pSketchpad = this;
    obj->m_bAutoDelete = 1;
    return m_objList.Insert(obj);
}

SkpNode* CSketchpadCtrl::AddObj(BSkpBaseObj* obj, bool) {
    // The object's own ID is replaced by the list's next one. The flag is ignored, as Insert sets
    // automatic deletion in every case.
    obj->m_lID = static_cast<std::int32_t>(m_objList.TakeNextID());
    const POSITION pos = Insert(obj);
    update();
    return pos;
}

namespace {

BSkpBaseObj* NewObject(short type, long id) {
    switch (type) {
    case SKP_OBJ_TEXT:
        return new SKTextObj(id);
    case SKP_OBJ_FOLDLINE:
        return new SKLineObj(id);
    case SKP_OBJ_POLYGON:
        return new SKPolygonObj(id);
    case SKP_OBJ_GRID:
        return new SKGridObj(id);
    default:
        return nullptr;
    }
}

} // namespace

// The type must be one NewObject knows, because Insert writes to the object without a null test.
POSITION CSketchpadCtrl::CreateObj(short type) {
    return Insert(NewObject(type, m_objList.TakeNextID()));
}

void CSketchpadCtrl::RemoveObj(POSITION pos) {
    // A remembered hover hit must not outlive its node. The selection is left to the caller, as in
    // EndEdit.
    if (m_posHit == pos) {
        m_posHit = nullptr;
        m_nMouseHitType = SKP_HIT_NONE;
    }
    m_objList.Remove(pos);
}

void CSketchpadCtrl::ResetContent() {
    // Ended first, while the list is whole: this stores the text in its object and may remove that
    // object.
    EndEdit();
    m_objList.RemoveAll();
    m_selection.RemoveAll();
    m_posEdit = nullptr;
    m_posHit = nullptr;
}

POSITION CSketchpadCtrl::AddRectangle(SKRect rc, double angle) {
    const POSITION pos = CreateObj(SKP_OBJ_POLYGON);
    static_cast<SKPolygonObj*>(pos->obj)->InitRect(SKPoint(rc.left, rc.top),
                                                   SKPoint(rc.right, rc.bottom));
    pos->obj->m_dAngle = angle;
    return pos;
}

POSITION CSketchpadCtrl::NewGrid(SKRect rc, double angle) {
    const POSITION pos = CreateObj(SKP_OBJ_GRID);
    static_cast<SKGridObj*>(pos->obj)->SetRect(rc.Normalized());
    pos->obj->m_dAngle = angle;
    return pos;
}

void CSketchpadCtrl::Serialize(platform::Archive& ar) {
    if (ar.IsStoring())
        SkpRecords::WriteDrawing(ar, m_objList.Objects());
}

void CSketchpadCtrl::SerializeOutObj(platform::Archive& ar, POSITION pos) {
    SkpRecords::WriteObjectRecord(ar, *pos->obj);
}

POSITION CSketchpadCtrl::SerializeCreateObj(platform::Archive& ar) {
    // Text, line and grid records have no body: building them keeps the stream in step.
    const SkpObjFactory factory = [](short type) -> BSkpBaseObj* {
        BSkpBaseObj* obj = NewObject(type, 0);
        if (obj)
            obj->m_bAutoDelete = 1;
        return obj;
    };
    BSkpBaseObj* obj = SkpRecords::ReadObjectRecord(ar, factory);
    return obj ? Insert(obj) : nullptr;
}

std::optional<QCursor> CSketchpadCtrl::RotateCursor() const {
    return SkLoadCursor(IDC_SK_ROTATE);
}

void CSketchpadCtrl::paintEvent(QPaintEvent*) {
    QImage buffer(size(), QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the finished image is copied to the screen.
        QPainter painter(&buffer);
        painter.setFont(m_font);
        Draw(&painter);
    }
    QPainter screen(this);
    screen.drawImage(0, 0, buffer);
}

void CSketchpadCtrl::Draw(QPainter* dc) {
    dc->save();
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->fillRect(rect(), Qt::white);
    // Drawn before the objects, so they cover the outline where they overlap it.
    if (m_nDragState != DragNone)
        SkpDrawCreateOutline(dc, m_ptDown, m_ptCurrent, m_nDragState == DragLine);
    for (POSITION pos = m_objList.GetHeadPosition(); pos; pos = pos->next)
        pos->obj->Draw(dc, QPoint());
    if (m_posEdit)
        DrawEdit(dc);
    // The selection's marks stay hidden while a text edit is open.
    if (!m_edit.IsOpen())
        m_selection.Draw(dc, QPoint());
    dc->restore();
}

void CSketchpadCtrl::DrawEdit(QPainter* dc) {
    SkpRect rc;
    m_posEdit->obj->GetRectFrame(rc);
    const int l = SkRound(rc.left), t = SkRound(rc.top);
    SkpDrawEditFrame(dc, l, t, SkRound(rc.right), SkRound(rc.bottom));
}
