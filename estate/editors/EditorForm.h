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
    // The editors' usual row at y: the label at 10, 40 wide, its control at 52, 150 wide.
    QLabel* AddRow(const QString& label, QWidget* control, int id, int y);
    // Places the control and binds it to its template id (0: no id).
    void Place(QWidget* control, int id, int x, int y, int w, int h = kRowHeight);
    // The dialog's fixed size: w units wide, h units of form below the band.
    void SetSize(int w, int h);

private:
    QRect Rect(int x, int y, int w, int h) const;

    CBasePopDialog& m_dialog;
    platform::DialogBaseUnits m_units;
};

// Shows the refusal and puts the focus on the control of focusID; false, for Save to return.
bool RefuseOn(CBasePopDialog& dialog, const QString& text, int focusID);
