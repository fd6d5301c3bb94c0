#pragma once
// GDI's ArcTo on a Qt path: the ellipse of a box whose right and bottom lie outside it, from
// the ray through one radial point to the ray through the other, in the given sense on the
// screen; a straight piece joins the current position to the arc's start.
#include <QPainterPath>
#include <QPointF>

void SkpArcTo(QPainterPath& path, int left, int top, int right, int bottom, QPointF radialStart,
              QPointF radialEnd, bool clockwise);
