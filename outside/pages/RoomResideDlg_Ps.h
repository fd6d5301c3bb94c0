#pragma once
// The room usage page: the room-bed map of every building under the chosen node of the house
// tree, each occupied bed showing its resident's code and name. It is where the residence
// editors are run from: "入住" on a bed, "迁出" and "调换" on an occupied bed, "整间入住" on a
// room; the map is read again after a saved change.
#include "estate/BasePageDialog.h"
#include "foundation/core/DerurTreeCtrl.h"
#include "foundation/domainctrl/RoomBedGridCtrl.h"

#include <QHash>

class CRoomResideDlg_Ps : public CBasePageDialog, public CRoomBedGridCtrl::IEvent {
    Q_OBJECT
public:
    enum { IDD = 25070, IDC_TREE = 25071, IDC_MAP = 25072 };
    // Toolbar items of the page besides "关闭" (6).
    enum : unsigned { ID_MOVE_IN = 30, ID_MOVE_OUT = 31, ID_EXCHANGE = 32, ID_ROOM_MOVE_IN = 33 };
    static constexpr int kTreeWidth = 180;

    explicit CRoomResideDlg_Ps(QWidget* pParent = nullptr);
    ~CRoomResideDlg_Ps() override;

    void UpdateSize(int cx, int cy) override;
    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;

    // Reads the buildings of the selected node, their rooms and open stays into the map.
    void UpdateMap();
    void OnSelchangedTree();

    void OnMoveIn();
    void OnMoveOut();
    void OnExchange();
    void OnRoomMoveIn();

    // What an occupied bed shows: the resident's name, then the code (the map cuts a text too
    // wide for its bed at the end, so the name stays readable).
    static QString BedLabel(const QString& code, const QString& name);
    // The stay shown on a bed (0 for an empty bed).
    long StayOfBed(int nGroup, int nRoom, short nBed) const;
    // Where a room is on the map; false when it is not shown.
    bool FindRoom(long nRoomID, int& nGroup, int& nRoom) const;

    CDerurTreeCtrl m_tree;
    CRoomBedGridCtrl m_map;

protected:
    bool OnInitDialog() override;

private:
    // The selected bed or room head; false when nothing of a room is selected.
    bool SelectedRoom(long& nRoomID, short& nBed) const;
    template <class Editor> void RunEditor(Editor& editor);
    // An editor preset with the selected bed (nothing preset without one).
    template <class Editor> void RunOnSelectedBed();
    // The buildings condition of the selected node, on table Building.
    QString BuildingCondition() const;

    QHash<long, QPair<int, int>> m_roomPlaces; // Room.nID -> (group, room)
};
