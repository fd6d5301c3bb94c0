#pragma once
// What the four list choosers share: the grid on control 20000, the CSelListData part bound
// to that grid, the ICorvaneGrid part left at its defaults (a derived chooser overrides what
// it needs), and OK that confirms the grid's choice.
#include "controls/grid/CorvaneGrid.h"
#include "foundation/core/FoundationDialog.h"
#include "foundation/core/SelListData.h"

class CSelListDialogBase : public CFoundationDialog, public CSelListData, public ICorvaneGrid {
    Q_OBJECT
public:
    CSelListDialogBase(db::ConnectionPtr& connection, QWidget* parent);
    ~CSelListDialogBase() override;

    CCorvaneGrid m_grid;

protected:
    // The grid's choice, then the end with IDOK; without a focus row the dialog stays open.
    void OnOK() override;
    // The grid's parts, this dialog as its callbacks, the header from the fields.
    void SetUpGrid();
};
