/*
 * Lays out tree, grid and search row at construction; initialisation readies the grid but loads
 * nothing.
 */
#include "foundation/core/SelTreeListDlg.h"

#include "foundation/core/DialogTemplate.h"

CSelTreeListDlg::CSelTreeListDlg(db::ConnectionPtr& connection, QWidget* parent)
    : CSelListDialogBase(connection, parent) {
    DialogTemplate t(*this, m_controls, 403, 285);
    t.Place(&m_tree, DialogTemplate::kTreeId, 7, 7, 109, 242);
    // Tree and grid both end at 249 (7 + 242 and 30 + 219).
    t.Place(&m_grid, DialogTemplate::kGridId, 128, 30, 268, 219);
    t.AddOkCancel(138, 215, 264);
    t.AddSearchRow(true);
    m_tree.ShowSelectionAlways();
}

CSelTreeListDlg::~CSelTreeListDlg() = default;

bool CSelTreeListDlg::OnInitDialog() {
    SetUpGrid();
    return true;
}
