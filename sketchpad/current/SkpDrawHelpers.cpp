// Drawing helpers of BSkpBaseObj for derived objects. GDI+ drew antialiased, GDI did not.
#include "sketchpad/current/BSkpBaseObj.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

// An angle of 1 radian gives trunc(-572.96) = -572 tenths of a degree. With a font escapement of 0
// the sum is negative, so a whole turn of 3600 is added and the result is 3028.
int BSkpBaseObj::TextEscapement(double angle, int fontEscapement) {
    // GDI measures escapement counter-clockwise, the angle turns clockwise.
    const double tenths = std::trunc(-3600.0 * angle / (2 * std::numbers::pi));
    // The remainder is taken while the value is still a double, so that a huge angle fits an int.
    // An infinite or NaN angle counts as 0.
    int e = std::isfinite(tenths) ? static_cast<int>(std::fmod(tenths, 3600.0)) : 0;
    e += fontEscapement % 3600;
    if (e < 0)
        e += 3600;
    return e;
}

// Finds the upper left corner of the unturned text box around middle, turns that corner about
// pivot, then turns the painter by the escapement at that spot. The font's own escapement turns
// the text about the corner but does not shift the corner.
void BSkpBaseObj::DrawTextAt(QPainter* dc, const QString& text, SkpPoint middle, SkpPoint pivot,
                             double angle, const LOGFONTA* font) {
    const int escapement = TextEscapement(angle, font ? font->lfEscapement : 0);
    // Without a font the painter's current one serves for both measuring and drawing.
    const QFont qfont = font ? platform::ToQFont(*font) : dc->font();
    const QFontMetrics metrics(qfont);
    const int halfW = metrics.horizontalAdvance(text) / 2;
    const int halfH = metrics.height() / 2;
    const QPoint corner =
        Px(CircumPoint(SkpPoint(middle.x - halfW, middle.y - halfH), pivot, angle));
    dc->save();
    dc->setFont(qfont);
    dc->translate(corner);
    // An escapement of 3028 becomes -302.8 degrees, which looks the same as 57.2 degrees
    // clockwise.
    dc->rotate(-escapement / 10.0); // Qt turns clockwise
    // drawText takes the baseline, so the text goes down by the ascent to put its top edge at the
    // corner.
    dc->drawText(QPointF(0, metrics.ascent()), text);
    dc->restore();
}

void BSkpBaseObj::DrawTextA(QPainter* dc, const QString& text, SkpRect rect, double angle,
                            const LOGFONTA* font) {
    const SkpPoint m = rect.CenterPoint();
    DrawTextAt(dc, text, m, m, angle, font);
}

void BSkpBaseObj::DrawTextA(QPainter* dc, const QString& text, SkpRect rect, double angle,
                            SkpPoint centre) {
    DrawTextAt(dc, text, rect.CenterPoint(), centre, angle, nullptr);
}

void BSkpBaseObj::DrawLine(QPainter* graphics, SkpPoint a, SkpPoint b, COLORREF colour) {
    graphics->save();
    graphics->setRenderHint(QPainter::Antialiasing);
    graphics->setPen(QPen(ToQColor(colour), 1.0));
    graphics->drawLine(QPoint(a), QPoint(b));
    graphics->restore();
}

void BSkpBaseObj::FullRect(QPainter* graphics, SkpRect rect, COLORREF fillColour,
                           COLORREF lineColour, SkpPoint centre, double angle) {
    QPolygon corners;
    // The corners follow the perimeter; in another order the polygon would cross itself.
    for (SkpPoint p : {SkpPoint(rect.left, rect.top), SkpPoint(rect.right, rect.top),
                       SkpPoint(rect.right, rect.bottom), SkpPoint(rect.left, rect.bottom)})
        corners << QPoint(CircumPoint(p, centre, angle));
    graphics->save();
    // The fill goes first and without antialiasing, so its edges stay hard; the smooth outline is
    // then drawn over them.
    graphics->setRenderHint(QPainter::Antialiasing, false);
    graphics->setPen(Qt::NoPen);
    graphics->setBrush(ToQColor(fillColour));
    graphics->drawPolygon(corners);
    graphics->setRenderHint(QPainter::Antialiasing);
    graphics->setPen(QPen(ToQColor(lineColour), 1.0));
    graphics->setBrush(Qt::NoBrush);
    graphics->drawPolygon(corners);
    graphics->restore();
}

// Uses whatever pen and brush the painter holds. With p = (10, 10) and r = 3 the tips are (7, 10),
// (10, 7), (13, 10) and (10, 13).
void BSkpBaseObj::DrawRhombus(QPainter* dc, QPoint p, int r) {
    const QPoint points[4] = {QPoint(p.x() - r, p.y()), QPoint(p.x(), p.y() - r),
                              QPoint(p.x() + r, p.y()), QPoint(p.x(), p.y() + r)};
    dc->drawPolygon(points, 4);
}
