/*
 * Moves, stretches and stores the single unrotated rectangle that derived objects draw, with its
 * centre as the pivot for turning.
 */
#include "sketchpad/current/BSkpRectObj.h"

#include "platform/Archive.h"
#include "sketchpad/current/SkpBodyReader.h"

#include <cmath>

namespace {

bool IsFinite(const SkpRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.top) &&
           std::isfinite(r.bottom);
}

} // namespace

void BSkpRectObj::Stretch(const SkpRect& oldFrame, const SkpRect& newFrame) {
    // The mapping changes m_rect in place.
    SkpFrameMap(oldFrame, newFrame).MapRect(m_rect);
}

void BSkpRectObj::Move(SkpPoint from, SkpPoint to) {
    // A move that would overflow the doubles is not taken.
    SkpRect moved = m_rect;
    // Worked out on a copy, so a refused move leaves all four sides untouched.
    moved += to - from;
    if (IsFinite(moved))
        m_rect = moved;
}

SkpPoint BSkpRectObj::GetCenterPt() const {
    return m_rect.CenterPoint();
}

SkpRect BSkpRectObj::DeviceRect(QPoint scroll) const {
    SkpRect r = m_rect;
    // Only the position changes; width and height stay the same.
    r -= SkpPoint(scroll);
    return r;
}

void BSkpRectObj::WriteRect(platform::Archive& ar) const {
    ar.WriteDouble(m_rect.left);
    ar.WriteDouble(m_rect.top);
    ar.WriteDouble(m_rect.right);
    ar.WriteDouble(m_rect.bottom);
}

SkpRect BSkpRectObj::ReadRect(platform::Archive& ar) {
    SkpRect r;
    // Each side has its own statement, which fixes the reading order to that of WriteRect.
    r.left = SkpReadFinite(ar);
    r.top = SkpReadFinite(ar);
    r.right = SkpReadFinite(ar);
    r.bottom = SkpReadFinite(ar);
    return r;
}
