#pragma once
// The titled bars of the door and drawer controls: a left cap, a stretched centre and a right
// cap, 19 pixels high, taken from three pictures the host gives.
#include <QPixmap>

class QPainter;

struct BarImages {
    QPixmap left;
    QPixmap centre;
    QPixmap right;

    static constexpr int kBarHeight = 19;
    // Draws the bar from x = L to x = R (R outside) with its top at y.
    void Draw(QPainter& painter, int L, int R, int y) const;
};
