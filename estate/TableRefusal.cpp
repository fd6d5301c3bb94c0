#include "estate/TableRefusal.h"

#include "outside/database/BaseTable.h"
#include "platform/MessageBox.h"

#include <QWidget>

void ShowTableRefusal(QWidget* dialog, const platform::ControlIds& controls, CBaseTable* pTable,
                      const QString& prefix) {
    if (!pTable)
        return;
    platform::MessageBox(dialog, prefix + pTable->GetError());
    if (QWidget* control = controls.Get(static_cast<int>(pTable->GetErrorCtrlID())))
        control->setFocus(Qt::OtherFocusReason);
}
