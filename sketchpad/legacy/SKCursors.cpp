#include "sketchpad/legacy/SKCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

// Black strokes with a white rim, so the cursor shows on any background.
void Stroke(QPainter& p, const QPainterPath& path) {
    p.strokePath(path, QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.strokePath(path, QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

// The crosshair of the tools, centred on their hot spot (7, 7), and the tool's sign below
// right of it.
void ToolCursor(QPainter& p, int id) {
    QPainterPath cross;
    cross.moveTo(7, 0), cross.lineTo(7, 14);
    cross.moveTo(0, 7), cross.lineTo(14, 7);
    Stroke(p, cross);
    QPainterPath sign;
    switch (id) {
    case IDC_SK_TEXT:
        sign.moveTo(16, 28), sign.lineTo(21, 16), sign.lineTo(26, 28);
        sign.moveTo(18, 24), sign.lineTo(24, 24);
        break;
    case IDC_SK_LINE:
        sign.moveTo(16, 28), sign.lineTo(28, 16);
        break;
    case IDC_SK_RECTANGLE:
        sign.addRect(16, 17, 12, 10);
        break;
    default:
        sign.addRect(16, 17, 12, 10);
        sign.moveTo(20, 17), sign.lineTo(20, 27);
        sign.moveTo(24, 17), sign.lineTo(24, 27);
        sign.moveTo(16, 22), sign.lineTo(28, 22);
        break;
    }
    Stroke(p, sign);
}

} // namespace

QCursor SkLoadCursor(int id) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (id) {
    case IDC_SK_OBJECT: {
        // An arrow from the hot spot (0, 0) with a four-way cross beside it.
        QPainterPath arrow;
        arrow.moveTo(1, 1), arrow.lineTo(1, 14), arrow.lineTo(4, 11), arrow.lineTo(7, 16);
        arrow.lineTo(9, 15), arrow.lineTo(6, 10), arrow.lineTo(10, 10), arrow.closeSubpath();
        p.fillPath(arrow, Qt::black);
        Stroke(p, arrow);
        QPainterPath cross;
        cross.moveTo(22, 14), cross.lineTo(22, 30);
        cross.moveTo(14, 22), cross.lineTo(30, 22);
        Stroke(p, cross);
        p.end();
        return QCursor(pixmap, 0, 0);
    }
    case IDC_SK_ROTATE: {
        // A circular arrow about the hot spot (15, 14).
        QPainterPath arc;
        arc.arcMoveTo(5, 4, 20, 20, 60);
        arc.arcTo(5, 4, 20, 20, 60, 280);
        QPainterPath head;
        head.moveTo(20, 1), head.lineTo(21, 7), head.lineTo(15, 6);
        Stroke(p, arc);
        Stroke(p, head);
        p.end();
        return QCursor(pixmap, 15, 14);
    }
    case IDC_SK_TEXT:
    case IDC_SK_LINE:
    case IDC_SK_RECTANGLE:
    case IDC_SK_GRID:
        ToolCursor(p, id);
        p.end();
        return QCursor(pixmap, 7, 7);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}
