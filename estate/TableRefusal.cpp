#include "estate/TableRefusal.h"

#include "outside/database/BaseTable.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// The text field of a control: the control itself, or the edit inside a combo or spin box.
QLineEdit* LineEditOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    return control->findChild<QLineEdit*>();
}

// As the dialog manager does when it moves to an edit: the refused field's whole text is
// selected, and no other field keeps a selection that would make it look focused.
void SelectOnly(QWidget* dialog, QWidget* control) {
    QLineEdit* target = LineEditOf(control);
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit != target)
            edit->deselect();
    for (QTextEdit* edit : dialog->findChildren<QTextEdit*>()) {
        QTextCursor cursor = edit->textCursor();
        cursor.clearSelection();
        edit->setTextCursor(cursor);
    }
    for (QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>()) {
        QTextCursor cursor = edit->textCursor();
        cursor.clearSelection();
        edit->setTextCursor(cursor);
    }
    if (auto* text = qobject_cast<QTextEdit*>(control))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (target)
        target->selectAll();
}

} // namespace

void ShowTableRefusal(QWidget* dialog, const platform::ControlIds& controls, CBaseTable* pTable,
                      const QString& prefix) {
    // A write refused because another user was writing has been reported already and names
    // no field.
    if (!pTable || pTable->GetError().isEmpty())
        return;
    platform::MessageBox(dialog, prefix + pTable->GetError());
    if (QWidget* control = controls.Get(static_cast<int>(pTable->GetErrorCtrlID()))) {
        control->setFocus(Qt::OtherFocusReason);
        SelectOnly(dialog, control);
    }
}
