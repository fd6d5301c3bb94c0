#pragma once
// The page of the System library: the data set's users (operators).
#include "outside/pages/ReadOnlyTablePage.h"

class COperatorDlg_Sys : public CReadOnlyTablePage {
public:
    explicit COperatorDlg_Sys(QWidget* pParent = nullptr);
};
