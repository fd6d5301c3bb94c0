#pragma once
// A rectangle with the Windows meaning: right and bottom lie outside it, so width = right -
// left. Formulas carried over from the Windows design use this, never QRect::right().
#include <QPoint>
#include <QRect>
#include <algorithm>

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool PtInRect(const QPoint& p) const {
        return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
    }
    constexpr void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    constexpr void DeflateRect(int l, int t, int r, int b) {
        left += l, top += t, right -= r, bottom -= b;
    }
    constexpr bool operator==(const CRect&) const = default;

    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    static CRect FromQRect(const QRect& r) {
        return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    }
};
