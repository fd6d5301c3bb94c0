/*
 * Wraps a non-editable combo box as a cell editor that offers a fixed list of texts. The list has
 * to be filled before a text is set, because filling it clears the choice. An event filter on the
 * combo sends navigation keys to the sink and reports a real loss of focus. The last known text is
 * kept so that picking the same entry again is not reported as a change.
 */
#include "controls/grid/GridDropList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

CGridDropList::CGridDropList(IGridVessSink* sink, int id, QWidget* parent)
    : QWidget(parent), m_sink(sink), m_id(id), m_combo(new QComboBox(this)) {
    setObjectName(QString::number(id));
    m_combo->setObjectName(QStringLiteral("1000"));
    m_combo->setEditable(false);
    m_combo->setMaxVisibleItems(8);
    m_combo->installEventFilter(this);
    setFocusProxy(m_combo);
    // The activated signal comes from the user's choice only, even if it is the current entry,
    // hence the comparison.
    connect(m_combo, &QComboBox::activated, this, [this] {
        const QString now = m_combo->currentText();
        if (now == m_lastText)
            return;
        m_lastText = now;
        m_sink->OnVessUpdate(m_id);
    });
}

QStringList CGridDropList::SplitItems(const QString& items) {
    if (items.isEmpty())
        return {};
    // "a|b|" gives a and b, as one trailing separator is dropped; in "a||b" the empty middle entry
    // stays.
    QStringList pieces = items.split(u'|');
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

void CGridDropList::SetDropList(const QStringList& items) {
    m_combo->clear();
    m_combo->addItems(items);
    // Adding items to an empty combo selects the first one, which would look like a chosen value.
    m_combo->setCurrentIndex(-1);
}

QString CGridDropList::Text() {
    return m_combo->currentIndex() < 0 ? QString() : m_combo->currentText();
}

// A text not in the list gives index -1, so Text returns an empty string, while m_lastText still
// holds the text given.
void CGridDropList::SetText(const QString& text) {
    m_combo->setCurrentIndex(m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_lastText = text;
}

void CGridDropList::FocusEditor(Section section) {
    (void)section;
    m_combo->setFocus(Qt::OtherFocusReason);
}

void CGridDropList::Place(int x, int y, int w, int h) {
    setGeometry(x, y, std::max(0, w), std::max(0, h));
    // The combo's own frame lies outside: its field fills the item.
    m_combo->setGeometry(-2, -2, std::max(0, w) + 4, std::max(0, h) + 4);
}

bool CGridDropList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_combo)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Plain Up and Down stay with the combo to change the entry; with Ctrl they belong to the
        // grid.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter ||
            k == Qt::Key_Left || k == Qt::Key_Right ||
            ((k == Qt::Key_Up || k == Qt::Key_Down) && ctrl)) {
            SendVessKey(m_sink, key);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The list dropping down takes no focus from the editor.
        auto* focus = static_cast<QFocusEvent*>(event);
        QWidget* next = QApplication::focusWidget();
        // Focus moving to the combo, its children or its list still counts as inside the editor.
        // If no widget has the focus, the loss is reported with a null pointer.
        const bool intoList =
            next && (next == m_combo || m_combo->isAncestorOf(next) ||
                     m_combo->view()->isAncestorOf(next) || next == m_combo->view());
        if (focus->reason() != Qt::PopupFocusReason && !intoList)
            m_sink->OnVessKillFocus(next);
    }
    return false;
}
