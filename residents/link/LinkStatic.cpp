#include "residents/link/LinkStatic.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

CLinkStatic::CLinkStatic(QWidget* parent) : QLabel(parent), m_font(QApplication::font()) {
    m_font.setUnderline(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

CLinkStatic::~CLinkStatic() = default;

void CLinkStatic::paintEvent(QPaintEvent*) {
    // Always at the top left, whatever alignment the label was given.
    QPainter p(this);
    p.setFont(m_font);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QPoint(0, QFontMetrics(m_font).ascent()), text());
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bNotify && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
