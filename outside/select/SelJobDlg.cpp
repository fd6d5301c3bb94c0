/*
 * Sets up the base list dialog for the Job table, sorted by code; loading and choosing stay with
 * the base class.
 */
#include "outside/select/SelJobDlg.h"

CSelJobDlg::CSelJobDlg(db::ConnectionPtr& conn, QWidget* parent) : CSelListDlg(conn, parent) {
    setWindowTitle(QStringLiteral("选择职位"));
    m_strSQL = QStringLiteral("SELECT * FROM Job");
    m_strOrderBy = QStringLiteral("sCode");
    AddField("sCode", "职位代码", 120, 0, FieldText);
    AddField("sName", "职位名称", 150, 0, FieldText);
}

CSelJobDlg::~CSelJobDlg() = default;
