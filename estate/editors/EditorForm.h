#pragma once
// Places an editor's labels and controls the way its dialog template does: positions in
// dialog units of the dialog's font, counted from the foot of the caption band.
#include "platform/DialogUnits.h"

#include <QString>

class CBasePopDialog;
class QLabel;
class QWidget;

class CEditorForm {
public:
    static constexpr int kRowHeight = 12;

    explicit CEditorForm(CBasePopDialog& dialog);

    QLabel* AddLabel(const QString& text, int x, int y, int w);
    // Places the control and binds it to its template id (0: no id).
    void Place(QWidget* control, int id, int x, int y, int w, int h = kRowHeight);
    // The dialog's fixed size: w units wide, h units of form below the band.
    void SetSize(int w, int h);

private:
    QRect Rect(int x, int y, int w, int h) const;

    CBasePopDialog& m_dialog;
    platform::DialogBaseUnits m_units;
};
