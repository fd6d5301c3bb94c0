/*
 * Appends a GDI style elliptical arc to a Qt path. SkpArcTo converts both radial points to Qt
 * angles, then forms a signed sweep from their difference.
 */
#include "sketchpad/current/SkpPathArc.h"

#include <QRectF>
#include <cmath>
#include <numbers>

namespace {

// Qt's angle (degrees, counter-clockwise) of the ellipse point on the ray towards p.
double EllipseAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    const double ray = std::atan2(p.y() - c.y(), p.x() - c.x());
    const double rx = box.width() / 2, ry = box.height() / 2;
    // The ray angle is scaled to Qt's ellipse parameter, and y is negated because Qt counts
    // upwards. With radii 100 and 50, a ray 45 degrees below the right axis gives about -63.4.
    return std::atan2(-std::sin(ray) / ry, std::cos(ray) / rx) * 180.0 / std::numbers::pi;
}

// d into (0, 360].
double Sweep(double d) {
    double r = std::fmod(d, 360.0);
    // Equal radial angles give 360, a full ellipse, not an empty arc.
    if (r <= 0)
        r += 360.0;
    return r;
}

} // namespace

void SkpArcTo(QPainterPath& path, int left, int top, int right, int bottom, QPointF radialStart,
              QPointF radialEnd, bool clockwise) {
    const QRectF box(left, top, double(right) - left - 1, double(bottom) - top - 1);
    // A zero radius would be a divisor in EllipseAngle.
    if (!(box.width() > 0 && box.height() > 0)) {
        path.lineTo(box.center());
        return;
    }
    const double a1 = EllipseAngle(box, radialStart);
    const double a2 = EllipseAngle(box, radialEnd);
    const double sweep = clockwise ? -Sweep(a1 - a2) : Sweep(a2 - a1);
    path.arcTo(box, a1, sweep);
}
