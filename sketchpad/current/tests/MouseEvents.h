#pragma once
// Left-button mouse events sent straight to a widget, so that no moves are made up between
// them (the window system would add one wherever the pointer seems to jump).
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace mouse {

inline void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button,
                 Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}
inline void Hover(QWidget* w, QPoint p) {
    Send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
}
inline void Press(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = {}) {
    Send(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
}
inline void Release(QWidget* w, QPoint p) {
    Send(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}
// A move with the left button held.
inline void DragTo(QWidget* w, QPoint p) {
    Send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}

} // namespace mouse
