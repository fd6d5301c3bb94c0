#pragma once
// Frames in the manner of the Windows 3-D rectangles: one colour on the top and left edges,
// another on the bottom and right edges of a rectangle given by x, y, width, height.
#include <QColor>
#include <QRect>

class QPainter;

namespace vqcontrol {

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);

} // namespace vqcontrol
