/*
 * Paints a titled bar from three optional pictures; a missing cap has width 0, so the centre then
 * reaches that end.
 */
#include "foundation/domainctrl/BarImages.h"

#include <QPainter>

void BarImages::Draw(QPainter& painter, int L, int R, int y) const {
    const int lw = left.width(), rw = right.width();
    if (!left.isNull())
        painter.drawPixmap(QRect(L, y, lw, kBarHeight), left);
    if (!right.isNull())
        painter.drawPixmap(QRect(R - rw, y, rw, kBarHeight), right);
    // Skipped when the caps already fill or exceed the width, which would make its rectangle empty
    // or negative.
    if (!centre.isNull() && R - rw - lw - L > 0)
        painter.drawPixmap(QRect(L + lw, y, R - rw - lw - L, kBarHeight), centre);
}
