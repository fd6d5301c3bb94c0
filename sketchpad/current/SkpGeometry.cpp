/*
 * Turns double coordinates into bounded pixels, combines rectangles and maps coordinates from one
 * frame to another. SkpRect::GetIntRect passes each side through SkpRound, while SkpFrameMap sends
 * each axis separately through MapAxis.
 */
#include "sketchpad/current/SkpGeometry.h"

#include <algorithm>
#include <cmath>

int SkpRound(double v) {
    const double r = v + 0.5;
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(r))
        return 0;
    if (r >= kSkpPixelLimit)
        return kSkpPixelLimit;
    if (r <= -kSkpPixelLimit)
        return -kSkpPixelLimit;
    // 2.5 gives 3, but -2.5 gives -2 and -1.7 gives -1.
    return static_cast<int>(r);
}

SkpRect SkpRect::Normalized() const {
    return SkpRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                   std::max(top, bottom));
}

// This is a union only when both rectangles have left <= right and top <= bottom.
SkpRect& SkpRect::operator|=(const SkpRect& r) {
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
    return *this;
}

void SkpRect::IncludePoint(SkpPoint p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
}

CRect SkpRect::GetIntRect() const {
    return CRect(SkpRound(left), SkpRound(top), SkpRound(right), SkpRound(bottom));
}

namespace {

double MapAxis(double v, double fromStart, double fromExtent, double toStart, double toExtent) {
    if (std::fabs(fromExtent) < kSkpTolerance)
        return v;
    // With v = 15, a source from 10 of extent 10 and a target from 100 of extent 40, the result is
    // 120.
    const double mapped = (v - fromStart) / fromExtent * toExtent + toStart;
    return std::isfinite(mapped) ? mapped : v;
}

} // namespace

double SkpFrameMap::MapX(double x) const {
    return MapAxis(x, m_from.left, m_from.Width(), m_to.left, m_to.Width());
}

double SkpFrameMap::MapY(double y) const {
    return MapAxis(y, m_from.top, m_from.Height(), m_to.top, m_to.Height());
}

void SkpFrameMap::MapRect(SkpRect& rc) const {
    rc.left = MapX(rc.left);
    rc.right = MapX(rc.right);
    rc.top = MapY(rc.top);
    rc.bottom = MapY(rc.bottom);
}
