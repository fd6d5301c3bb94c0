/*
 * Runs a child line edit from Open to Close and passes its events to the control through three
 * optional callbacks. m_edit is the only state: it is null while nothing is edited, and the event
 * filter compares against it.
 */
#include "sketchpad/current/SkpInPlaceEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

SkpInPlaceEdit::~SkpInPlaceEdit() {
    delete m_edit;
}

void SkpInPlaceEdit::Open(QWidget* parent, const QRect& rect) {
    m_edit = new QLineEdit(parent);
    m_edit->setObjectName(QStringLiteral("edit%1").arg(kCtrlId));
    m_edit->setFrame(false);
    m_edit->setGeometry(rect);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (onChange)
            onChange(text);
    });
    m_edit->show();
    m_edit->setFocus(Qt::OtherFocusReason);
}

QString SkpInPlaceEdit::Close() {
    if (!m_edit)
        return QString();
    // m_edit is cleared and the filter removed before hide, because hiding can take the focus and
    // would otherwise call onKillFocus again. Deletion is deferred because Close may be running
    // inside an event of this same edit.
    QLineEdit* edit = m_edit;
    m_edit = nullptr;
    edit->removeEventFilter(this);
    const QString text = edit->text();
    edit->hide();
    edit->deleteLater();
    return text;
}

void SkpInPlaceEdit::Move(const QRect& rect) {
    if (m_edit)
        m_edit->setGeometry(rect);
}

bool SkpInPlaceEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        // The edit's own context menu does not end the edit.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && onKillFocus)
            onKillFocus();
        else if (event->type() == QEvent::KeyPress && onKey &&
                 onKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
