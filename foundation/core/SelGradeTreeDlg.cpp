/*
 * Lets the user pick one node of a grade-coded tree and copies it into plain members on OK. The
 * constructor keeps just the address of the caller's connection handle, which must therefore stay
 * alive until OnInitDialog reads it.
 */
#include "foundation/core/SelGradeTreeDlg.h"

#include "foundation/core/DialogTemplate.h"
#include "platform/MessageBox.h"

CSelGradeTreeDlg::CSelGradeTreeDlg(db::ConnectionPtr& connection, const QString& matchType,
                                   QWidget* parent)
    : CFoundationDialog(parent), m_tree(matchType), m_pConnection(&connection),
      m_pRecordset(db::CreateRecordset()) {
    DialogTemplate t(*this, m_controls, 282, 268);
    t.Place(&m_tree, DialogTemplate::kTreeId, 7, 7, 268, 224);
    t.AddOkCancel(76, 154, 247);
}

CSelGradeTreeDlg::~CSelGradeTreeDlg() = default;

bool CSelGradeTreeDlg::OnInitDialog() {
    m_tree.m_pConnection = *m_pConnection;
    m_tree.m_pRecordset = m_pRecordset;
    m_tree.CreateTree();
    return true;
}

// The members are filled before done ends the dialog. The root can be chosen too: it gives its
// row's id with an empty code and name.
void CSelGradeTreeDlg::OnOK() {
    QTreeWidgetItem* item = m_tree.GetSelectedItem();
    if (!item)
        return;
    m_nSelID = m_tree.GetItemID(item);
    m_strSelCode = m_tree.GetItemCode(item);
    m_strSelName = m_tree.GetItemName(item);
    done(platform::IDOK);
}
