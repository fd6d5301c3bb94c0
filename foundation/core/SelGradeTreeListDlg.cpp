/*
 * Couples a grade-coded tree to the list chooser: opening the dialog loads the tree, and selecting
 * an item passes its row id to OnSelchangedGradeTree, which does nothing until a derived class
 * overrides it.
 */
#include "foundation/core/SelGradeTreeListDlg.h"

#include "foundation/core/DialogTemplate.h"

CSelGradeTreeListDlg::CSelGradeTreeListDlg(db::ConnectionPtr& connection, const QString& matchType,
                                           QWidget* parent)
    : CSelListDialogBase(connection, parent), m_tree(matchType) {
    DialogTemplate t(*this, m_controls, 403, 285);
    t.Place(&m_tree, DialogTemplate::kTreeId, 7, 7, 116, 242);
    t.Place(&m_grid, DialogTemplate::kGridId, 128, 7, 268, 242);
    t.AddOkCancel(138, 215, 264);
    t.AddSearchRow(false);
    m_tree.ShowSelectionAlways();
    connect(&m_tree, &CTreeCtrl::SelChanged, this, &CSelGradeTreeListDlg::OnSelchangedTree);
}

CSelGradeTreeListDlg::~CSelGradeTreeListDlg() = default;

bool CSelGradeTreeListDlg::OnInitDialog() {
    m_tree.m_pConnection = *m_pConnection;
    m_tree.m_pRecordset = m_pRecordset;
    // Loading needs the connection, the recordset and the table name, so all three must be set by
    // this point.
    m_tree.CreateTree();
    SetUpGrid();
    return true;
}

void CSelGradeTreeListDlg::OnSelchangedGradeTree(long id) {
    (void)id;
}

void CSelGradeTreeListDlg::OnSelchangedTree(QTreeWidgetItem* item) {
    // Without an item there is no id to pass on, and the list stays as it was.
    if (item)
        OnSelchangedGradeTree(m_tree.GetItemID(item));
}
