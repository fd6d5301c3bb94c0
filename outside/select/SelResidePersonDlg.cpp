/*
 * Configures the base list with the shared stay query; InOut.nID fixes the order of one person's
 * several stays.
 */
#include "outside/select/SelResidePersonDlg.h"

#include "outside/select/ResideStayColumns.h"

CSelResidePersonDlg::CSelResidePersonDlg(db::ConnectionPtr& conn) : CSelListDlg(conn, nullptr) {
    setWindowTitle(QStringLiteral("选择住宿人员"));
    SetUpResideStayList(*this, QStringLiteral("Person.sCode, InOut.nID"));
}

CSelResidePersonDlg::~CSelResidePersonDlg() = default;
