#pragma once
// Control ids of a dialog: the ids of its template kept as a map to the widgets that stand
// in their place, so that an id reported by a refusal (a field's error control) finds its widget.
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace platform {

class ControlIds {
public:
    void Bind(int id, QWidget* widget) { m_widgets[id] = widget; }
    // The widget of an id, or null when the dialog has no such control (or it is gone).
    QWidget* Get(int id) const {
        auto it = m_widgets.constFind(id);
        return it == m_widgets.constEnd() ? nullptr : it->data();
    }
    int IdOf(const QWidget* widget) const {
        for (auto it = m_widgets.constBegin(); it != m_widgets.constEnd(); ++it)
            if (it->data() == widget)
                return it.key();
        return 0;
    }

private:
    QHash<int, QPointer<QWidget>> m_widgets;
};

} // namespace platform
