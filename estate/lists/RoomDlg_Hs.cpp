/*
 * Supplies what the tree page needs to show rooms: the column list, one joined query narrowed by
 * the selected node, and the toolbar commands. Choosing a node leads to QueryOfNode, whose text
 * decides which rows the grid gets. Toolbar clicks pass through the base handler first, then the
 * batch add is tested here. Add, edit and delete hand over to base helpers, told which editor or
 * table to use.
 */
#include "estate/lists/RoomDlg_Hs.h"

#include "estate/FrameColours.h"
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "estate/editors/EstateRecord.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "estate/editors/RoomKinds.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/RoomTable.h"

namespace {
// Both joins are LEFT, so a room with no matching building or district is still listed, with those
// names NULL. QueryOfNode appends " WHERE ..." straight to this text, so it must end without a
// WHERE or ORDER BY of its own.
const QString kRooms = QStringLiteral(
    "SELECT Room.*, Building.sName AS sBuilding, District.sName AS sDistrict FROM (Room LEFT "
    "JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN District ON "
    "Building.nDistrictID=District.nID");

QString SexText(const db::Variant& value) {
    return RoomSexText(value);
}
} // namespace

CRoomDlg_Hs::CRoomDlg_Hs(QWidget* pParent)
    : CEstateTreePage(IDD, pParent, kPageType,
                      {{u"房间号", 100, "sCode"},
                       {u"床位数", 60, "nBeds"},
                       {u"男/女", 60, "nSex", false, &SexText},
                       {u"隶属分区", 100, "sDistrict"},
                       {u"隶属大楼", 100, "sBuilding"},
                       {u"备注", 300, "sRemark", true}},
                      true) {}

CRoomDlg_Hs::~CRoomDlg_Hs() = default;

bool CRoomDlg_Hs::OnInitDialog() {
    CEstateTreePage::OnInitDialog();
    AddRecordButtons();
    m_wndToolbar.AddItem(QStringLiteral("批量添加"), ID_BATCHADD, 0, kItemBlue);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(6);
    LoadGridColsWidth(&m_grid, QStringLiteral("Room"));
    return true;
}

// Builds sql from the whole base query each time, so filters never pile up. District 2 selects
// rooms whose building is in that district; an unknown type returns false with sql untouched.
bool CRoomDlg_Hs::QueryOfNode(short nType, long nID, QString& sql) const {
    switch (nType) {
    case CDerurTreeCtrl::AllAreas:
        sql = kRooms;
        return true;
    case CDerurTreeCtrl::District:
        sql = kRooms + QStringLiteral(
                           " WHERE nBuildingID IN (SELECT nID FROM Building WHERE nDistrictID=%1)")
                           .arg(nID);
        return true;
    case CDerurTreeCtrl::Building:
        sql = kRooms + QStringLiteral(" WHERE nBuildingID=%1").arg(nID);
        return true;
    default:
        return false;
    }
}

void CRoomDlg_Hs::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                               unsigned nID) {
    CEstateTreePage::On_SimulateToolbar_ClickItem(pToolbar, nIndex, nID);
    if (pToolbar == &m_wndToolbar && nID == ID_BATCHADD)
        OnTBBatchAdd();
}

void CRoomDlg_Hs::OnTBAdd() {
    AddRecord<CRoomAeDlg_HsA>();
}

void CRoomDlg_Hs::OnTBEdit() {
    EditFocusRecord<CRoomAeDlg_HsA>();
}

void CRoomDlg_Hs::OnTBDelete() {
    CRoomTable rooms(ZTGetVariant().m_pConnection);
    DeleteFocusRecord(rooms, [&](long id) { return rooms.Delete(id, 1); });
}

void CRoomDlg_Hs::OnTBBatchAdd() {
    CBatchAddRoomDlg_HsA editor(nullptr);
    editor.DoModal();
    // A batch has no single record to select again, hence -1.
    if (editor.IsSavedDataChange())
        UpdateGrid(-1);
}
