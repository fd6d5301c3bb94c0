// The static plane geometry of BSkpBaseObj. Angles grow clockwise on the screen (y down).
#include "sketchpad/current/BSkpBaseObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Direction of (dx, dy) in [-pi/2, 3pi/2); a vertical or zero vector points at +-pi/2.
double DirectionAngle(double dx, double dy) {
    // Catches the vertical case before dy / dx would divide by zero or nearly so.
    if (std::fabs(dx) < kSkpTolerance)
        return dy >= 0 ? kPi / 2 : -kPi / 2;
    const double a = std::atan(dy / dx);
    // atan covers only the right half plane, so vectors to the left get half a turn more: (-1, -1)
    // gives pi/4 + pi = 5pi/4.
    return dx < 0 ? a + kPi : a;
}

// v brought into [0, period) by whole periods.
double Wrap(double v, double period) {
    double r = std::fmod(v, period);
    if (r < 0)
        r += period;
    // Adding the period to a tiny negative remainder can round up to the period itself, which is
    // outside the half open range.
    return r >= period ? r - period : r;
}

} // namespace

// Goes through polar form: radius and direction from the centre, with angle added to the
// direction. As y points down, a positive angle turns clockwise on the screen: (10, 0) about the
// origin by pi/2 becomes (0, 10), below the centre.
SkpPoint BSkpBaseObj::CircumPoint(SkpPoint pt, SkpPoint centre, double angle) {
    const double dx = pt.x - centre.x, dy = pt.y - centre.y;
    if (std::fabs(dx) < kSkpTolerance && std::fabs(dy) < kSkpTolerance)
        return pt;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double a = DirectionAngle(dx, dy) + angle;
    return SkpPoint(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
}

// Replaces rc by the upright box around its four turned corners. The box can grow, so turning back
// does not restore it: a 10 by 10 square turned by 45 degrees becomes about 14.14 wide.
void BSkpBaseObj::CircumThisRect(SkpRect& rc, SkpPoint centre, double angle) {
    const SkpPoint corners[4] = {
        CircumPoint(SkpPoint(rc.left, rc.top), centre, angle),
        CircumPoint(SkpPoint(rc.right, rc.top), centre, angle),
        CircumPoint(SkpPoint(rc.left, rc.bottom), centre, angle),
        CircumPoint(SkpPoint(rc.right, rc.bottom), centre, angle),
    };
    // The box starts from a real corner; an empty rectangle would draw the origin into the result.
    rc = SkpRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const SkpPoint& p : corners)
        rc.IncludePoint(p);
}

// Signed turn at o from p1 to p2, positive clockwise. Both directions lie in [-pi/2, 3pi/2), so
// their difference is less than a full turn and one correction is enough: from -pi/4 to 5pi/4 is
// 3pi/2, returned as -pi/2.
double BSkpBaseObj::GetAngle(SkpPoint o, SkpPoint p1, SkpPoint p2) {
    const double d =
        DirectionAngle(p2.x - o.x, p2.y - o.y) - DirectionAngle(p1.x - o.x, p1.y - o.y);
    if (d < -kPi)
        return d + 2 * kPi;
    if (d > kPi)
        return d - 2 * kPi;
    return d;
}

// The helper point to the right has direction 0, so the result is the direction of b itself in
// (-pi, pi]. The 100 sets only that direction. If b coincides with a the result is pi/2.
double BSkpBaseObj::GetHorzAngle(SkpPoint a, SkpPoint b) {
    return GetAngle(a, SkpPoint(a.x + 100, a.y), b);
}

double BSkpBaseObj::GetLength(SkpPoint a, SkpPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

SkpPoint BSkpBaseObj::GetLineCenterPoint(SkpPoint a, SkpPoint b) {
    return SkpPoint(a.x + (b.x - a.x) * 0.5, a.y + (b.y - a.y) * 0.5);
}

void BSkpBaseObj::MovePoint(SkpPoint& p, double length, double angle) {
    angle = Wrap(angle + kPi, 2 * kPi) - kPi; // into [-pi, pi)
    p.x += length * std::cos(angle);
    p.y += length * std::sin(angle);
}

// The length counts from a, not from b: for (0, 0), (3, 4) and 10 the result is (6, 8). Coincident
// points have no direction, so a is returned.
SkpPoint BSkpBaseObj::GetExtendPoint(SkpPoint a, SkpPoint b, double length) {
    const double d = GetLength(a, b);
    if (d < kSkpTolerance)
        return a;
    const double k = length / d;
    return SkpPoint(a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k);
}

// The centre is where the perpendicular bisectors of the chords start-through and end-through
// meet. Parallel bisectors mean there is no circle; then false is returned and centre and dir keep
// their values.
bool BSkpBaseObj::GetCirArcCenterAndDirection(SkpPoint start, SkpPoint end, SkpPoint through,
                                              SkpPoint& centre, bool& dir) {
    const SkpPoint m1 = GetLineCenterPoint(start, through);
    const SkpPoint m2 = GetLineCenterPoint(end, through);
    // Bisector directions; a line has no sense, so each lies in [0, pi).
    const double b1 = Wrap(GetHorzAngle(start, through) + kPi / 2, kPi);
    const double b2 = Wrap(GetHorzAngle(end, through) + kPi / 2, kPi);
    // A vertical bisector has no usable slope, so its x is taken directly from the chord's
    // midpoint and put into the other line's equation.
    const bool vertical1 = std::fabs(b1 - kPi / 2) < kSkpTolerance;
    const bool vertical2 = std::fabs(b2 - kPi / 2) < kSkpTolerance;
    if (vertical1 && vertical2)
        return false;
    SkpPoint c;
    if (vertical1) {
        const double k2 = std::tan(b2);
        c = SkpPoint(m1.x, k2 * m1.x + (m2.y - k2 * m2.x));
    } else if (vertical2) {
        const double k1 = std::tan(b1);
        c = SkpPoint(m2.x, k1 * m2.x + (m1.y - k1 * m1.x));
    } else {
        const double k1 = std::tan(b1), k2 = std::tan(b2);
        if (std::fabs(k1 - k2) < kSkpTolerance)
            return false;
        const double i1 = m1.y - k1 * m1.x, i2 = m2.y - k2 * m2.x;
        c.x = (i2 - i1) / (k1 - k2);
        c.y = k1 * c.x + i1;
    }
    centre = c;
    const double a1 = GetHorzAngle(c, start);
    double a2 = GetHorzAngle(c, end);
    double a3 = GetHorzAngle(c, through);
    // Both angles are lifted to be at least a1, so they can be compared as clockwise distances
    // from the start.
    if (a2 < a1)
        a2 += 2 * kPi;
    if (a3 < a1)
        a3 += 2 * kPi;
    // If through comes after end when going clockwise, the arc must run counter-clockwise, which
    // dir = true means. About the origin, start (10, 0), through (0, -10) and end (-10, 0) give a1
    // = 0, a3 = 3pi/2 and a2 = pi, so dir is true.
    dir = a3 > a2;
    return true;
}

namespace {

// Quadrants about the centre: 1 below right, 2 below left, 3 above left, 4 above right; a
// point on the vertical axis counts as left of it, on the horizontal axis as above it.
int Quadrant(SkpPoint p, SkpPoint c) {
    if (p.y > c.y)
        return p.x > c.x ? 1 : 2;
    return p.x > c.x ? 4 : 3;
}

} // namespace

// The radius comes from start alone, so end is expected on the same circle. Coincident ends count
// as a full circle.
void BSkpBaseObj::GetArcRect(SkpPoint centre, SkpPoint start, SkpPoint end, bool dir, SkpRect& rc) {
    const double r = GetLength(centre, start);
    const double cx = centre.x, cy = centre.y;
    const SkpRect whole(cx - r, cy - r, cx + r, cy + r);
    if (std::fabs(start.x - end.x) < kSkpTolerance && std::fabs(start.y - end.y) < kSkpTolerance) {
        rc = whole;
        return;
    }
    // The arc runs from s to e counter-clockwise on the screen: through quadrants 1, 4, 3, 2.
    const SkpPoint s = dir ? start : end;
    const SkpPoint e = dir ? end : start;
    const double L = cx - r, R = cx + r, T = cy - r, B = cy + r;
    auto box = [&rc](double l, double t, double rt, double b) { rc = SkpRect(l, t, rt, b); };
    // The tens digit is the quadrant of s, the units digit that of e. Each extreme point the arc
    // passes contributes the circle's edge, and the ends supply the other sides. For radius 10
    // about the origin, s = (6, 8) and e = (-8, -6) give case 13: the arc passes right and top, so
    // the box is (-8, -10, 10, 8).
    switch (Quadrant(s, centre) * 10 + Quadrant(e, centre)) {
    case 11:
        // Within one quadrant the order of the ends decides: a short piece, or the long way round
        // through all four extremes. Quadrants 1 and 2 are crossed with x growing, 3 and 4 with x
        // falling.
        s.x < e.x ? box(s.x, e.y, e.x, s.y) : void(rc = whole);
        break;
    case 12:
        box(L, T, R, std::max(s.y, e.y));
        break;
    case 13:
        box(e.x, T, R, s.y);
        break;
    case 14:
        box(std::min(s.x, e.x), e.y, R, s.y);
        break;
    case 21:
        box(s.x, std::min(s.y, e.y), e.x, B);
        break;
    case 22:
        s.x < e.x ? box(s.x, s.y, e.x, e.y) : void(rc = whole);
        break;
    case 23:
        box(std::min(s.x, e.x), T, R, B);
        break;
    case 24:
        box(s.x, e.y, R, B);
        break;
    case 31:
        box(L, s.y, e.x, B);
        break;
    case 32:
        box(L, s.y, std::max(s.x, e.x), e.y);
        break;
    case 33:
        s.x > e.x ? box(e.x, s.y, s.x, e.y) : void(rc = whole);
        break;
    case 34:
        box(L, std::min(s.y, e.y), R, B);
        break;
    case 41:
        box(L, T, std::max(s.x, e.x), B);
        break;
    case 42:
        box(L, T, s.x, e.y);
        break;
    case 43:
        box(e.x, T, s.x, std::max(s.y, e.y));
        break;
    default:
        s.x > e.x ? box(e.x, e.y, s.x, s.y) : void(rc = whole);
        break; // 44
    }
}

// Turns and scales the centre about fixed just as from moves to to, so the arc keeps its shape.
// With fixed (0, 0), from (10, 0), to (0, 20) and centre (5, 0), the turn is pi/2 and the scale 2,
// giving (0, 10).
SkpPoint BSkpBaseObj::GetCirNewCenter(SkpPoint centre, SkpPoint fixed, SkpPoint from, SkpPoint to) {
    // With the moved end on the fixed one the similarity is not defined: keep the centre.
    const double d = GetLength(fixed, from);
    if (d < kSkpTolerance)
        return centre;
    const double theta = GetAngle(fixed, from, to);
    const double k = GetLength(fixed, to) / d;
    const SkpPoint c1 = CircumPoint(centre, fixed, theta);
    return SkpPoint(fixed.x + (c1.x - fixed.x) * k, fixed.y + (c1.y - fixed.y) * k);
}
