/*
 * Puts a tree beside the list grid and turns each selected item into a level and an id for
 * OnSelChangedABC, whose base version does nothing. The tree gets its connection and recordset in
 * OnInitDialog, so a derived class can load it only after that call.
 */
#include "foundation/core/SelDerurTreeListDlg.h"

#include "foundation/core/DialogTemplate.h"

CSelDerurTreeListDlg::CSelDerurTreeListDlg(db::ConnectionPtr& connection, QWidget* parent)
    : CSelListDialogBase(connection, parent) {
    DialogTemplate t(*this, m_controls, 403, 285);
    t.Place(&m_tree, DialogTemplate::kTreeId, 7, 7, 116, 242);
    t.Place(&m_grid, DialogTemplate::kGridId, 128, 7, 268, 242);
    t.AddOkCancel(138, 215, 264);
    t.AddSearchRow(false);
    m_tree.ShowSelectionAlways();
    connect(&m_tree, &CTreeCtrl::SelChanged, this, &CSelDerurTreeListDlg::OnSelchangedTree);
}

CSelDerurTreeListDlg::~CSelDerurTreeListDlg() = default;

bool CSelDerurTreeListDlg::OnInitDialog() {
    m_tree.m_pConnection = *m_pConnection;
    m_tree.m_pRecordset = m_pRecordset;
    SetUpGrid();
    return true;
}

void CSelDerurTreeListDlg::OnSelChangedABC(short type, long id) {
    (void)type, (void)id;
}

void CSelDerurTreeListDlg::OnSelchangedTree(QTreeWidgetItem* item) {
    if (!item)
        return;
    // These starting values match the all-areas item and stand unless GetItemDerur overwrites
    // them.
    long id = -1;
    short type = 0;
    m_tree.GetItemDerur(item, id, type);
    OnSelChangedABC(type, id);
}
