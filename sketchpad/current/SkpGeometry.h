#pragma once
// Coordinate values of the drawing control: doubles in work-area pixels, y downwards.
// A coordinate becomes a pixel by adding 0.5 and truncating toward zero (SkpRound).
#include "platform/Rect.h"

#include <QPoint>
#include <QSize>

// Pixels lie within +-2^30, far beyond any device, so that a pixel plus a few stays an int.
constexpr int kSkpPixelLimit = 1 << 30;
// 0.5 added, then truncated toward zero; NaN gives 0, values beyond the limit are clamped.
int SkpRound(double v);

constexpr double kSkpTolerance = 1e-8;

struct SkpPoint {
    double x = 0;
    double y = 0;

    SkpPoint(double x_ = 0, double y_ = 0) : x(x_), y(y_) {}
    SkpPoint(const QPoint& p) : x(p.x()), y(p.y()) {}

    SkpPoint& operator+=(const SkpPoint& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    SkpPoint& operator-=(const SkpPoint& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    SkpPoint operator+(const SkpPoint& p) const { return SkpPoint(x + p.x, y + p.y); }
    SkpPoint operator-(const SkpPoint& p) const { return SkpPoint(x - p.x, y - p.y); }
    bool operator==(const SkpPoint&) const = default;

    operator QPoint() const { return QPoint(SkpRound(x), SkpRound(y)); }
};

struct SkpSize {
    double cx = 0;
    double cy = 0;

    SkpSize(double cx_ = 0, double cy_ = 0) : cx(cx_), cy(cy_) {}
    SkpSize(const QSize& s) : cx(s.width()), cy(s.height()) {}
    operator QSize() const { return QSize(SkpRound(cx), SkpRound(cy)); }
};

// Held in the order left, right, top, bottom (the constructor takes left, top, right, bottom).
// Not kept normalised: left may exceed right.
struct SkpRect {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    SkpRect() = default;
    SkpRect(double l, double t, double r, double b) : left(l), right(r), top(t), bottom(b) {}
    SkpRect(const QPoint& topLeft, const QPoint& bottomRight)
        : left(topLeft.x()), right(bottomRight.x()), top(topLeft.y()), bottom(bottomRight.y()) {}
    SkpRect(const CRect& r) : left(r.left), right(r.right), top(r.top), bottom(r.bottom) {}

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    SkpPoint CenterPoint() const {
        return SkpPoint(left + (right - left) * 0.5, top + (bottom - top) * 0.5);
    }
    // Half open, as Windows rectangles.
    bool PtInRect(const SkpPoint& p) const {
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }
    SkpRect Normalized() const;
    SkpRect& operator|=(const SkpRect& r);
    void IncludePoint(SkpPoint p);
    SkpRect& operator+=(const SkpPoint& p) {
        left += p.x, right += p.x, top += p.y, bottom += p.y;
        return *this;
    }
    SkpRect& operator-=(const SkpPoint& p) {
        left -= p.x, right -= p.x, top -= p.y, bottom -= p.y;
        return *this;
    }
    bool operator==(const SkpRect&) const = default;

    // Each side by the pixel rule.
    void ToIntRect(CRect* rc) const { *rc = GetIntRect(); }
    CRect GetIntRect() const;
};

// The linear map of one frame onto another, as a resize drag stretches an object. An axis
// whose old extent is zero (or whose result would not be finite) is left unchanged.
class SkpFrameMap {
public:
    SkpFrameMap(const SkpRect& from, const SkpRect& to) : m_from(from), m_to(to) {}
    double MapX(double x) const;
    double MapY(double y) const;
    SkpPoint Map(SkpPoint p) const { return SkpPoint(MapX(p.x), MapY(p.y)); }
    void MapRect(SkpRect& rc) const;

private:
    SkpRect m_from;
    SkpRect m_to;
};
