/*
 * Ties the grid to the list data at construction and readies it in SetUpGrid, which a derived
 * dialog calls from its initialisation.
 */
#include "foundation/core/SelListDialogBase.h"

#include "foundation/core/DialogTemplate.h"
#include "platform/MessageBox.h"

CSelListDialogBase::CSelListDialogBase(db::ConnectionPtr& connection, QWidget* parent)
    : CFoundationDialog(parent), CSelListData(connection) {
    // Set in the body because the CSelListData base is built before the m_grid member.
    m_pGrid = &m_grid;
}

CSelListDialogBase::~CSelListDialogBase() = default;

void CSelListDialogBase::SetUpGrid() {
    m_grid.SetDlgCtrlID(DialogTemplate::kGridId);
    m_grid.CreateData();
    m_grid.SetInterface(this);
    InitGrid();
}

void CSelListDialogBase::OnOK() {
    if (Select())
        done(platform::IDOK);
}
