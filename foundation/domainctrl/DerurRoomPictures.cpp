/*
 * Paints three fixed pictures with QPainter straight into DibSection images; both boxes come from
 * one helper and differ only in fill and frame colour.
 */
#include "foundation/domainctrl/DerurRoomPictures.h"

#include <QPainter>

namespace derur {

DibSection BuildingIcon() {
    DibSection icon(48, 48);
    QPainter p(&icon.Image());
    p.fillRect(0, 0, 48, 48, Qt::white);
    p.fillRect(8, 10, 32, 34, QColor(150, 120, 90));
    p.setPen(QColor(90, 70, 50));
    p.drawRect(8, 10, 31, 33);
    p.fillRect(6, 6, 36, 5, QColor(170, 60, 50));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(12 + col * 10, 14 + row * 7, 6, 4, QColor(200, 225, 250));
    // Drawn after the windows, since it covers most of the middle one in the bottom row.
    p.fillRect(20, 36, 8, 8, QColor(80, 60, 40));
    return icon;
}

namespace {

DibSection Box(QColor fill, QColor frame) {
    DibSection box(220, 65);
    QPainter p(&box.Image());
    p.fillRect(0, 0, 220, 65, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(frame);
    p.setBrush(fill);
    // The half-pixel inset puts the one-pixel pen on whole pixels, keeping straight edges sharp
    // under antialiasing.
    p.drawRoundedRect(QRectF(1.5, 1.5, 217, 62), 4, 4);
    return box;
}

} // namespace

DibSection HoverBox() {
    return Box(QColor(232, 240, 253), QColor(74, 159, 255));
}

DibSection PressedBox() {
    return Box(QColor(175, 200, 240), QColor(49, 106, 197));
}

} // namespace derur
