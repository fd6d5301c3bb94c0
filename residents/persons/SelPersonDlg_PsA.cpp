#include "residents/persons/SelPersonDlg_PsA.h"

#include "residents/persons/DepartmentLookup.h"

namespace {
const QString kNotLeft = QStringLiteral("(bCancellation IS NULL OR bCancellation=0)");
}

CSelPersonDlg_PsA::CSelPersonDlg_PsA(db::ConnectionPtr& conn)
    : CSelGradeTreeListDlg(conn, QStringLiteral("Department"), nullptr) {
    setWindowTitle(QStringLiteral("选择人员"));
    m_strSQL = QStringLiteral("SELECT * FROM Person");
    m_strWhere = kNotLeft;
    m_strOrderBy = QStringLiteral("sCode");
    AddField("sCode", "代码", 120, 0, FieldText);
    AddField("sName", "姓名", 80, 0, FieldText);
    AddField("nSex", "性别", 80, 0, FieldLongToString);
    SetLongToStringFieldTypeValue(QStringLiteral("nSex"), 0, QStringLiteral("男"));
    SetLongToStringFieldTypeValue(QStringLiteral("nSex"), 1, QStringLiteral("女"));
}

CSelPersonDlg_PsA::~CSelPersonDlg_PsA() = default;

QString CSelPersonDlg_PsA::DepartmentWhere(long nID) {
    return kNotLeft + QStringLiteral(" AND ") + InDepartmentTree(nID);
}

bool CSelPersonDlg_PsA::OnInitDialog() {
    m_tree.m_strTable = QStringLiteral("Department");
    CSelGradeTreeListDlg::OnInitDialog();
    // The root lists every person at once instead of an empty list.
    m_tree.SelectItem(m_tree.GetRootItem());
    return true;
}

void CSelPersonDlg_PsA::OnSelchangedGradeTree(long nID) {
    m_strWhere = DepartmentWhere(nID);
    UpdateGrid();
}
