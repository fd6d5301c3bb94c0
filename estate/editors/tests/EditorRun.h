#pragma once
// Runs a modal editor with its user's actions queued on a timer: they happen inside the modal
// loop, and an editor that is still open afterwards is closed by the test.
#include "estate/BasePopDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>

struct EditorRun {
    int result = 0;
    bool stayedOpen = false;
    int focusID = 0; // the template id of the control that had the focus when it stayed open
};

inline EditorRun RunEditor(CBasePopDialog& editor, const std::function<void()>& act) {
    EditorRun run;
    QTimer::singleShot(0, &editor, [&] {
        act();
        run.stayedOpen = editor.isVisible();
        if (run.stayedOpen) {
            run.focusID = editor.Controls().IdOf(editor.focusWidget());
            editor.done(99);
        }
    });
    run.result = editor.DoModal();
    return run;
}

inline void SetText(CBasePopDialog& editor, int id, const QString& text) {
    qobject_cast<QLineEdit*>(editor.GetDlgItem(id))->setText(text);
}
inline QString Text(const CBasePopDialog& editor, int id) {
    return qobject_cast<QLineEdit*>(editor.GetDlgItem(id))->text();
}
// Types text into a lookup edit as the user does: its text becomes the typed text.
inline void TypeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    edit.insert(text);
}
inline QComboBox* Combo(const CBasePopDialog& editor, int id) {
    return qobject_cast<QComboBox*>(editor.GetDlgItem(id));
}
