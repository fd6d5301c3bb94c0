#include "estate/editors/EstateChoosers.h"

#include "estate/editors/RoomKinds.h"

namespace {

void AddCodeAndName(CSelListData& data) {
    data.m_strOrderBy = QStringLiteral("sCode");
    data.AddField("sCode", "代码", 120, 0, CSelListData::FieldText);
    data.AddField("sName", "名称", 150, 0, CSelListData::FieldText);
}

// The root is selected once the tree is filled: the list shows every record at once.
void SelectRoot(CDerurTreeCtrl& tree) {
    tree.SelectItem(tree.GetRootItem());
}

} // namespace

CSelDistrictDlg_HsA::CSelDistrictDlg_HsA(db::ConnectionPtr& conn) : CSelListDlg(conn, nullptr) {
    setWindowTitle(QStringLiteral("选择分区"));
    m_strSQL = QStringLiteral("SELECT * FROM District");
    AddCodeAndName(*this);
}

CSelDistrictDlg_HsA::~CSelDistrictDlg_HsA() = default;

void CSelDistrictDlg_HsA::OnOK() {
    CSelListDlg::OnOK();
}

CSelBuildingDlg_HsA::CSelBuildingDlg_HsA(db::ConnectionPtr& conn)
    : CSelDerurTreeListDlg(conn, nullptr) {
    setWindowTitle(QStringLiteral("选择大楼"));
    m_strSQL = QStringLiteral("SELECT * FROM Building");
    AddCodeAndName(*this);
}

CSelBuildingDlg_HsA::~CSelBuildingDlg_HsA() = default;

bool CSelBuildingDlg_HsA::OnInitDialog() {
    CSelDerurTreeListDlg::OnInitDialog();
    m_tree.CreateTree(false, false);
    SelectRoot(m_tree);
    return true;
}

void CSelBuildingDlg_HsA::OnSelChangedABC(short nType, long nID) {
    if (nType == CDerurTreeCtrl::AllAreas)
        m_strSQL = QStringLiteral("SELECT * FROM Building");
    else if (nType == CDerurTreeCtrl::District)
        m_strSQL = QStringLiteral("SELECT * FROM Building WHERE nDistrictID=%1").arg(nID);
    UpdateGrid();
}

CSelRoomDlg_HsA::CSelRoomDlg_HsA(db::ConnectionPtr& conn) : CSelDerurTreeListDlg(conn, nullptr) {
    setWindowTitle(QStringLiteral("选择房间"));
    m_strSQL = QStringLiteral("SELECT * FROM Room");
    m_strOrderBy = QStringLiteral("sCode");
    AddField("sCode", "房间号", 120, 0, FieldText);
    AddField("nBeds", "床位数量", 80, 0, FieldDecimal);
    AddField("nSex", "男/女", 80, 0, FieldLongToString);
    for (long sex : {0L, 1L, 2L})
        SetLongToStringFieldTypeValue(QStringLiteral("nSex"), sex, RoomSexText(sex));
}

CSelRoomDlg_HsA::~CSelRoomDlg_HsA() = default;

bool CSelRoomDlg_HsA::OnInitDialog() {
    CSelDerurTreeListDlg::OnInitDialog();
    m_tree.CreateTree(true, false);
    SelectRoot(m_tree);
    return true;
}

void CSelRoomDlg_HsA::OnSelChangedABC(short nType, long nID) {
    switch (nType) {
    case CDerurTreeCtrl::AllAreas:
        m_strSQL = QStringLiteral("SELECT * FROM Room");
        break;
    case CDerurTreeCtrl::District:
        m_strSQL = QStringLiteral("SELECT * FROM Room WHERE nBuildingID IN (SELECT nID FROM "
                                  "Building WHERE nDistrictID=%1)")
                       .arg(nID);
        break;
    case CDerurTreeCtrl::Building:
        m_strSQL = QStringLiteral("SELECT * FROM Room WHERE nBuildingID=%1").arg(nID);
        break;
    default:
        break;
    }
    UpdateGrid();
}

void CSelRoomDlg_HsA::OnOK() {
    CSelDerurTreeListDlg::OnOK();
}
