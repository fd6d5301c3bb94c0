/*
 * Supplies the default behaviour of drawing objects: storing and loading the angle, turning about
 * a point, and asking the owning control to repaint. Most drawing and mouse operations are empty
 * here and take effect only through overrides. Derived bodies build on the base body, so its
 * layout is part of theirs.
 */
#include "sketchpad/current/BSkpBaseObj.h"

#include "platform/Archive.h"
#include "sketchpad/current/SkpBodyReader.h"
#include "sketchpad/current/SkpObjOwner.h"

BSkpBaseObj::BSkpBaseObj(short type, long id)
    : m_lID(static_cast<std::int32_t>(id)), m_nType(type) {}

BSkpBaseObj::~BSkpBaseObj() = default;

int BSkpBaseObj::SerializeLoad(platform::Archive& ar) {
    double angle = 0;
    const int ok = SkpLoadBody([&] { angle = SkpReadBaseBody(ar); });
    // The angle is taken over only after a complete read, so a failed load leaves the old one in
    // place.
    if (ok)
        m_dAngle = angle;
    return ok;
}

int BSkpBaseObj::SerializeStore(platform::Archive& ar, long version) {
    if (version < 1)
        return 0;
    // The body version written is 1, however high the requested version is.
    ar.WriteInt32(1);
    ar.WriteDouble(m_dAngle);
    return 1;
}

bool BSkpBaseObj::StoreBodyHead(platform::Archive& ar, long version) {
    if (version < 1)
        return false;
    ar.WriteInt32(1);
    // The qualified call bypasses the virtual dispatch. A derived SerializeStore that calls this
    // method would otherwise be entered again without end.
    return BSkpBaseObj::SerializeStore(ar, version) != 0;
}

int BSkpBaseObj::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        SerializeStore(ar, 1);
        return 1;
    }
    return SerializeLoad(ar);
}

void BSkpBaseObj::SerialFont(platform::Archive& ar, LOGFONTA& font) {
    if (ar.IsStoring())
        platform::WriteLogFont(ar, font);
    else
        font = platform::ReadLogFont(ar);
}

void BSkpBaseObj::OnKillFocus(BSkpBaseObj*) {}
void BSkpBaseObj::InitRect(SkpPoint, SkpPoint) {}
void BSkpBaseObj::OnLButtonUp(unsigned, SkpPoint) {}
void BSkpBaseObj::OnLButtonDown(unsigned, SkpPoint) {}
bool BSkpBaseObj::OnMouseMove(unsigned, QPoint) {
    return false;
}
void BSkpBaseObj::OnMouseMove(unsigned, SkpPoint) {}

void BSkpBaseObj::GetContainRectFrame(SkpRect& rc) const {
    // Takes the unrotated frame first, then lets CircumThisRect account for the turn about the
    // object's centre.
    GetRectFrame(rc);
    CircumThisRect(rc, GetCenterPt(), m_dAngle);
}

bool BSkpBaseObj::TestMouseHitTypeInAdjustBlock(QPoint, short) {
    return false;
}
void BSkpBaseObj::Stretch(const SkpRect&, const SkpRect&) {}
bool BSkpBaseObj::PtInObj(QPoint) {
    return false;
}
void BSkpBaseObj::GetRectFrame(SkpRect& rc) const {
    rc = SkpRect();
}
void BSkpBaseObj::DrawAdjustBlock(QPainter*, SkpPoint) {}
void BSkpBaseObj::Move(SkpPoint, SkpPoint) {}
SkpPoint BSkpBaseObj::GetCenterPt() const {
    return SkpPoint();
}

// Moves the object so that its centre travels round the given point, then adds the turn to its own
// angle; the stored geometry stays unrotated. A centre at (10, 0) turned by a quarter about (0, 0)
// lands at (0, 10), since y grows downwards.
void BSkpBaseObj::Circum(SkpPoint centre, double angle) {
    const SkpPoint c0 = GetCenterPt();
    Move(c0, CircumPoint(c0, centre, angle));
    m_dAngle += angle;
}

void BSkpBaseObj::SaveCopy() {}
void BSkpBaseObj::Draw(QPainter*, QPoint) {}

QCursor BSkpBaseObj::LoadCursorA() {
    return QCursor(Qt::ArrowCursor);
}
void BSkpBaseObj::OnMouseHover() {}
void BSkpBaseObj::OnMouseLeave() {}

void BSkpBaseObj::JoinSketchpad(SkpObjOwner* ctrl, bool autoDelete) {
    // With a null control the object stays unattached, and autoDelete is not recorded.
    if (ctrl)
        ctrl->AddObj(this, autoDelete);
}

void BSkpBaseObj::InvalidateOwner() {
    if (m_pSketchpad)
        m_pSketchpad->InvalidateAll();
}
