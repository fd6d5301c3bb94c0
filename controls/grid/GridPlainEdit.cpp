/*
 * Sits between Qt's line edit and the container: event offers a key press to RouteKey first, and
 * textEdited, which Qt emits for user input but not for setText, passes AcceptEdit before the sink
 * hears of it.
 */
#include "controls/grid/GridPlainEdit.h"
#include "platform/VirtualKeys.h"

#include <QKeyEvent>

using namespace platform;

void SendVessKey(IGridVessSink* sink, QKeyEvent* event) {
    // Qt reports Shift+Tab as Key_Backtab, so that key alone counts as shifted.
    const bool shift = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    sink->OnVessKeyDown(VirtualKeyOf(event->key()), shift);
}

CGridPlainEdit::CGridPlainEdit(IGridVessSink* sink, int id, QWidget* parent)
    : QLineEdit(parent), m_sink(sink), m_id(id) {
    setFrame(false);
    setObjectName(QString::number(id));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (AcceptEdit(text))
            m_sink->OnVessUpdate(m_id);
    });
}

bool CGridPlainEdit::RouteKey(QKeyEvent* key) {
    const unsigned vk = VirtualKeyOf(key->key());
    // With a selection, Left and Right stay in the edit even at its ends, where they still have to
    // collapse the selection.
    const bool noSelection = !hasSelectedText();
    const bool route = vk == VK_TAB || vk == VK_RETURN || vk == VK_UP || vk == VK_DOWN ||
                       (vk == VK_LEFT && noSelection && cursorPosition() == 0) ||
                       (vk == VK_RIGHT && noSelection && cursorPosition() == text().size());
    if (!route)
        return true;
    SendVessKey(m_sink, key);
    return false;
}

bool CGridPlainEdit::event(QEvent* e) {
    // Tab must reach the container before the focus chain takes it.
    if (e->type() == QEvent::KeyPress && !RouteKey(static_cast<QKeyEvent*>(e)))
        return true;
    return QLineEdit::event(e);
}
