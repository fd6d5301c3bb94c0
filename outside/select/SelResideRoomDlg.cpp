/*
 * Joins the shared stay list to the house tree: each accepted tree selection rebuilds the
 * condition and reloads the grid.
 */
#include "outside/select/SelResideRoomDlg.h"

#include "outside/select/ResideStayColumns.h"

CSelResideRoomDlg::CSelResideRoomDlg(db::ConnectionPtr& conn)
    : CSelDerurTreeListDlg(conn, nullptr) {
    setWindowTitle(QStringLiteral("选择住宿房间"));
    SetUpResideStayList(*this, QStringLiteral("Room.sCode, InOut.nBed"));
}

CSelResideRoomDlg::~CSelResideRoomDlg() = default;

bool CSelResideRoomDlg::OnInitDialog() {
    CSelDerurTreeListDlg::OnInitDialog();
    m_tree.CreateTree(true, false);
    // The root selected: every open stay is listed from the start.
    m_tree.SelectItem(m_tree.GetRootItem());
    return true;
}

void CSelResideRoomDlg::OnSelChangedABC(short nType, long nID) {
    // Nodes of other types leave the list as it was. The condition must be set before UpdateGrid,
    // which reloads with it.
    if (nType != 0 && nType != 1 && nType != 3)
        return;
    m_strWhere = ResideStayWhere(nType, nID);
    UpdateGrid();
}
