/*
 * Lays out the grid, buttons and search row at construction, then fills the list at
 * initialisation.
 */
#include "foundation/core/SelListDlg.h"

#include "foundation/core/DialogTemplate.h"

CSelListDlg::CSelListDlg(db::ConnectionPtr& connection, QWidget* parent)
    : CSelListDialogBase(connection, parent) {
    DialogTemplate t(*this, m_controls, 282, 266);
    t.Place(&m_grid, DialogTemplate::kGridId, 7, 7, 268, 219);
    t.AddOkCancel(76, 154, 245);
    t.AddSearchRow(false);
}

CSelListDlg::~CSelListDlg() = default;

bool CSelListDlg::OnInitDialog() {
    // Waits until here because a derived constructor, which adds the fields, runs after this one.
    SetUpGrid();
    UpdateGrid();
    return true;
}
