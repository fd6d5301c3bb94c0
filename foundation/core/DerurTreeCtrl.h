#pragma once
// The house tree: "所有管理区" at the root, the districts under it, optionally the buildings
// under each district and the rooms under each building. Every item carries the id and the
// level of its record; the owner narrows its list by them when the selection changes. The
// tree only reads.
#include "foundation/core/TreeCtrl.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

struct DerurItemData {
    long nID = -1;
    short nType = 0; // 0 all areas (the root), 1 district, 3 building, 4 room
};

class CDerurTreeCtrl : public CTreeCtrl {
    Q_OBJECT
public:
    enum HouseLevel : short { AllAreas = 0, District = 1, Building = 3, Room = 4 };

    explicit CDerurTreeCtrl(QWidget* parent = nullptr);
    ~CDerurTreeCtrl() override;

    // Set by the owner before CreateTree; each query is read to the end and closed, so a
    // shared recordset is free again when CreateTree returns.
    db::ConnectionPtr m_pConnection;
    db::RecordsetPtr m_pRecordset;

    // Fills the tree once; rooms only when both flags are set. Districts and buildings come in
    // code order; the root is expanded and nothing is selected. Without the two handles the
    // tree holds the root alone. A database error ends the process after its message.
    void CreateTree(bool buildings, bool rooms);
    // The item's record; an item of another tree (or null) leaves id and type as they are.
    void GetItemDerur(QTreeWidgetItem* item, long& id, short& type) const;
    // The first item below the root, depth first, with that id and level; null when none.
    QTreeWidgetItem* FindItem(long id, short type) const;

private:
    QTreeWidgetItem* FindChildItem(QTreeWidgetItem* parent, long id, short type) const;
    void Fill(bool buildings, bool rooms, QTreeWidgetItem* root);
};
