#include "outside/select/SelDepartmentDlg.h"

CSelDepartmentDlg::CSelDepartmentDlg(db::ConnectionPtr& conn, QWidget* parent)
    : CSelGradeTreeDlg(conn, QStringLiteral("Department"), parent) {
    setWindowTitle(QStringLiteral("选择部门"));
    m_tree.m_strTable = QStringLiteral("Department");
}

CSelDepartmentDlg::~CSelDepartmentDlg() = default;

void CSelDepartmentDlg::OnOK() {
    QTreeWidgetItem* item = m_tree.GetSelectedItem();
    CSelGradeTreeDlg::OnOK();
    // The tree keeps no name for its root item; the item shows the root row's name.
    if (item && item == m_tree.GetRootItem() && m_strSelName.isEmpty())
        m_strSelName = item->text(0);
}
