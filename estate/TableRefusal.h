#pragma once
#include "platform/ControlIds.h"

#include <QString>

class CBaseTable;
class QWidget;

// Shows a table object's refusal (prefix + its text, OK button, no icon) and moves the focus
// to the control attached to the refused field; an id the dialog lacks is ignored.
void ShowTableRefusal(QWidget* dialog, const platform::ControlIds& controls, CBaseTable* pTable,
                      const QString& prefix);
