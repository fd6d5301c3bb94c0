#include "outside/pages/RoomResideDlg_Ps.h"

#include "estate/FrameColours.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "residents/residence/MoveExchangeAeDlg_PsA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/residence/ResidenceShared.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"

namespace {

struct PageItem {
    unsigned id;
    const char16_t* text;
    int image;
};
constexpr PageItem kItems[] = {
    {CRoomResideDlg_Ps::ID_MOVE_IN, u"入住", 0},
    {CRoomResideDlg_Ps::ID_MOVE_OUT, u"迁出", 2},
    {CRoomResideDlg_Ps::ID_EXCHANGE, u"调换", 1},
    {CRoomResideDlg_Ps::ID_ROOM_MOVE_IN, u"整间入住", 0},
};

const QString kEveryBuilding = QStringLiteral("1=1");

} // namespace

CRoomResideDlg_Ps::CRoomResideDlg_Ps(QWidget* pParent) : CBasePageDialog(IDD, pParent, 507) {
    m_tree.setParent(this);
    m_tree.ShowSelectionAlways();
    m_map.setParent(this);
    Controls().Bind(IDC_TREE, &m_tree);
    Controls().Bind(IDC_MAP, &m_map);
    m_map.SetEventInterface(this);
    connect(&m_tree, &CTreeCtrl::SelChanged, this, &CRoomResideDlg_Ps::OnSelchangedTree);
}

CRoomResideDlg_Ps::~CRoomResideDlg_Ps() {
    m_map.SetEventInterface(nullptr);
}

bool CRoomResideDlg_Ps::OnInitDialog() {
    CBasePageDialog::OnInitDialog();
    for (const PageItem& item : kItems)
        m_wndToolbar.AddItem(QString::fromUtf16(item.text), item.id, item.image, kItemBlue);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(6);
    CZTVariant& state = ZTGetVariant();
    m_tree.m_pConnection = state.m_pConnection;
    m_tree.m_pRecordset = state.m_pRecordset;
    m_tree.CreateTree(true, false);
    // The root selected: the map shows every building from the start.
    m_tree.SelectItem(m_tree.GetRootItem());
    return true;
}

void CRoomResideDlg_Ps::UpdateSize(int cx, int cy) {
    const int h = m_wndToolbar.height();
    m_tree.setGeometry(1, 1, kTreeWidth, cy - 2);
    m_wndToolbar.setGeometry(kTreeWidth + 6, 1, cx - kTreeWidth - 6, h);
    m_map.setGeometry(kTreeWidth + 6, h + 2, cx - kTreeWidth - 6, cy - h - 2);
}

void CRoomResideDlg_Ps::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                                     unsigned nID) {
    if (pToolbar != &m_wndToolbar)
        return;
    switch (nID) {
    case ID_MOVE_IN:
        OnMoveIn();
        break;
    case ID_MOVE_OUT:
        OnMoveOut();
        break;
    case ID_EXCHANGE:
        OnExchange();
        break;
    case ID_ROOM_MOVE_IN:
        OnRoomMoveIn();
        break;
    default:
        CBasePageDialog::On_SimulateToolbar_ClickItem(pToolbar, nIndex, nID);
        break;
    }
}

void CRoomResideDlg_Ps::OnSelchangedTree() {
    UpdateMap();
}

QString CRoomResideDlg_Ps::BuildingCondition() const {
    long nID = -1;
    short nType = 0;
    if (QTreeWidgetItem* item = m_tree.GetSelectedItem())
        m_tree.GetItemDerur(item, nID, nType);
    switch (nType) {
    case CDerurTreeCtrl::District:
        return QStringLiteral("Building.nDistrictID=%1").arg(nID);
    case CDerurTreeCtrl::Building:
        return QStringLiteral("Building.nID=%1").arg(nID);
    default:
        return kEveryBuilding;
    }
}

void CRoomResideDlg_Ps::UpdateMap() {
    const int top = m_map.GetTopVisiblePos();
    m_map.ClearAllGroups();
    m_roomPlaces.clear();
    const QString condition = BuildingCondition();
    long building = 0;
    int group = -1;
    ReadSharedRows(QStringLiteral("SELECT Room.nID, Room.sCode, Room.nBeds, Room.nBuildingID, "
                                  "Building.sName AS sBuilding, District.sName AS sDistrict "
                                  "FROM (Room INNER JOIN Building ON "
                                  "Room.nBuildingID=Building.nID) LEFT JOIN District ON "
                                  "Building.nDistrictID=District.nID WHERE %1 "
                                  "ORDER BY District.sCode, Building.sCode, Room.nBuildingID, "
                                  "Room.sCode")
                       .arg(condition),
                   [&](const db::RecordsetPtr& rs) {
                       const long nBuildingID = LongOf(rs, "nBuildingID");
                       if (group < 0 || nBuildingID != building) {
                           building = nBuildingID;
                           const QString district = GetCollectStr(rs, "sDistrict");
                           const QString name = GetCollectStr(rs, "sBuilding");
                           group = m_map.AddGroup(
                               district.isEmpty() ? name : district + QLatin1Char(' ') + name);
                       }
                       const long nRoomID = LongOf(rs, "nID");
                       const int room = m_map.AddRoom(group, GetCollectStr(rs, "sCode"),
                                                      std::max<short>(ShortOf(rs, "nBeds", 0), 0));
                       m_map.SetRoomID(group, room, nRoomID);
                       m_roomPlaces.insert(nRoomID, {group, room});
                   });
    // A stay of a room the map does not show is passed by: with every building on the map
    // the stays need no condition of their rooms.
    QString stays = QStringLiteral("SELECT InOut.nID, InOut.nRoomID, InOut.nBed, Person.sCode, "
                                   "Person.sName FROM InOut LEFT JOIN Person ON "
                                   "InOut.nPersonID=Person.nID WHERE InOut.dtOut IS NULL");
    if (condition != kEveryBuilding)
        stays += QStringLiteral(" AND InOut.nRoomID IN (SELECT Room.nID FROM Room INNER JOIN "
                                "Building ON Room.nBuildingID=Building.nID WHERE %1)")
                     .arg(condition);
    ReadSharedRows(stays, [&](const db::RecordsetPtr& rs) {
        const auto place = m_roomPlaces.constFind(LongOf(rs, "nRoomID"));
        const short bed = ShortOf(rs, "nBed");
        if (place == m_roomPlaces.constEnd() || bed < 0 ||
            bed >= m_map.GetRoomBedCount(place->first, place->second))
            return;
        m_map.SetBedName(place->first, place->second, bed,
                         BedLabel(GetCollectStr(rs, "sCode"), GetCollectStr(rs, "sName")));
        m_map.SetBedData(place->first, place->second, bed,
                         static_cast<quintptr>(LongOf(rs, "nID")));
    });
    m_map.SetTopVisiblePos(top);
}

QString CRoomResideDlg_Ps::BedLabel(const QString& code, const QString& name) {
    return name + QLatin1Char(' ') + code;
}

long CRoomResideDlg_Ps::StayOfBed(int nGroup, int nRoom, short nBed) const {
    return static_cast<long>(m_map.GetBedData(nGroup, nRoom, nBed));
}

bool CRoomResideDlg_Ps::FindRoom(long nRoomID, int& nGroup, int& nRoom) const {
    const auto place = m_roomPlaces.constFind(nRoomID);
    if (place == m_roomPlaces.constEnd())
        return false;
    nGroup = place->first;
    nRoom = place->second;
    return true;
}

bool CRoomResideDlg_Ps::SelectedRoom(long& nRoomID, short& nBed) const {
    const CRoomBedGridCtrl::Hit hit = m_map.Selection();
    if (hit.group < 0 || hit.room < 0 || hit.kind == CRoomBedGridCtrl::kNothing)
        return false;
    nRoomID = m_map.GetRoomID(hit.group, hit.room);
    nBed = hit.kind == CRoomBedGridCtrl::kBed ? hit.bed : -1;
    return true;
}

template <class Editor> void CRoomResideDlg_Ps::RunEditor(Editor& editor) {
    editor.DoModal();
    if (editor.IsSavedDataChange())
        UpdateMap();
}

template <class Editor> void CRoomResideDlg_Ps::RunOnSelectedBed() {
    Editor editor(this);
    long nRoomID = -1;
    short nBed = -1;
    if (SelectedRoom(nRoomID, nBed) && nBed >= 0) {
        editor.m_nRoomID = nRoomID;
        editor.m_nBed = nBed;
    }
    RunEditor(editor);
}

void CRoomResideDlg_Ps::OnMoveIn() {
    RunOnSelectedBed<CMoveInAeDlg_PsA>();
}

void CRoomResideDlg_Ps::OnMoveOut() {
    CMoveOutAeDlg_PsA editor(this);
    const CRoomBedGridCtrl::Hit hit = m_map.Selection();
    if (hit.kind == CRoomBedGridCtrl::kBed) {
        const long stay = StayOfBed(hit.group, hit.room, hit.bed);
        if (stay > 0)
            editor.m_nID = stay;
    }
    RunEditor(editor);
}

void CRoomResideDlg_Ps::OnExchange() {
    RunOnSelectedBed<CMoveExchangeAeDlg_PsA>();
}

void CRoomResideDlg_Ps::OnRoomMoveIn() {
    long nRoomID = -1;
    short nBed = -1;
    if (!SelectedRoom(nRoomID, nBed)) {
        platform::MessageBox(this, QStringLiteral("请在图中选择房间。"));
        return;
    }
    // The whole-room editor tests no right of its own: the page does.
    if (!IsResidenceEditPurview(this))
        return;
    CRoomMoveInDlg_PsA editor(this);
    editor.m_nRoomID = nRoomID;
    ReadSharedRow(QStringLiteral("SELECT sCode, nSex FROM Room WHERE nID=%1").arg(nRoomID),
                  [&](const db::RecordsetPtr& rs) {
                      editor.m_strRoom =
                          GetCollectStr(rs, "sCode") + SexSuffix(ShortOf(rs, "nSex"));
                  });
    RunEditor(editor);
}
