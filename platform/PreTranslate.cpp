/*
 * Offers key presses to a widget and its parents before normal delivery. The filter sees the
 * application's events, passes on key presses inside its dialog, and returns true when a handler
 * took the key, which stops Qt from delivering it.
 */
#include "platform/PreTranslate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

bool WalkPreTranslateTree(QWidget* top, QWidget* target, QKeyEvent* event) {
    for (QWidget* w = target; w; w = w->parentWidget()) {
        // A cross-cast: IPreTranslate is no base of QWidget, so only the run-time type can tell.
        if (auto* handler = dynamic_cast<IPreTranslate*>(w))
            if (handler->PreTranslateKeyDown(event))
                return true;
        // Tested after asking, so that top gets its turn too.
        if (w == top)
            break;
    }
    return false;
}

PreTranslateFilter::PreTranslateFilter(QWidget* top) : m_top(top) {
    qApp->installEventFilter(this);
}

PreTranslateFilter::~PreTranslateFilter() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PreTranslateFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // Only keys aimed inside our dialog; a key a modal box over it receives is not ours.
    if (target != m_top && !m_top->isAncestorOf(target))
        return false;
    return WalkPreTranslateTree(m_top, target, static_cast<QKeyEvent*>(event));
}

} // namespace platform
