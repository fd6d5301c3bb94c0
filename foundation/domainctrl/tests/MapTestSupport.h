/*
 * Helpers for widget tests: one settles a scroll area at an exact client size, the other sends
 * hand-built mouse events straight to a widget.
 */
#pragma once
// Shows a map at a size whose client area (without the scroll bar) is the one wanted.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

inline void ShowWithClientSize(QAbstractScrollArea& map, int width, int height) {
    map.resize(width, height);
    map.show();
    QApplication::processEvents();
    // The bar's visibility is settled only once the first layout has run.
    const int bar = map.verticalScrollBar()->isVisible() ? map.verticalScrollBar()->width() : 0;
    map.resize(width + bar, height);
    QApplication::processEvents();
}

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Qt reports the buttons held after the event, so a release carries none.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
