#pragma once
// Places a charge editor's labels and controls in dialog units of its font, counted from the
// foot of the caption band.
#include "charges/editors/ChargeData.h"
#include "platform/DialogUnits.h"

#include <QString>

class CBasePopDialog;
class QLabel;
class QWidget;

class CChargeForm {
public:
    explicit CChargeForm(CBasePopDialog& dialog);

    QLabel* AddLabel(const QString& text, int x, int y, int w);
    // Places the control and binds it to its template id (0: no id).
    void Place(QWidget* control, int id, int x, int y, int w, int h = 12);
    // The dialog's fixed size: w units wide, h units of form below the band.
    void SetSize(int w, int h);

private:
    QRect Rect(int x, int y, int w, int h) const;

    CBasePopDialog& m_dialog;
    platform::DialogBaseUnits m_units;
};
