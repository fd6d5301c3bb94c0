/*
 * Lists the LevyxItem table by name and tightens the base dialog's modal result.
 */
#include "outside/select/SelLevyxItemDlg.h"

#include "platform/MessageBox.h"

CSelLevyxItemDlg::CSelLevyxItemDlg(db::ConnectionPtr& conn) : CSelListDlg(conn, nullptr) {
    setWindowTitle(QStringLiteral("选择收费项目"));
    m_strSQL = QStringLiteral("SELECT * FROM LevyxItem");
    m_strOrderBy = QStringLiteral("sName");
    AddField("sName", "收费项目", 120, 1, FieldText);
    AddField("sRemark", "备注", 130, 1, FieldText);
}

CSelLevyxItemDlg::~CSelLevyxItemDlg() = default;

int CSelLevyxItemDlg::DoModal() {
    const int result = CSelListDlg::DoModal();
    // An IDOK without a positive id becomes IDCANCEL, so callers can rely on m_nSelID after IDOK.
    return result == platform::IDOK && m_nSelID > 0 ? platform::IDOK : platform::IDCANCEL;
}
