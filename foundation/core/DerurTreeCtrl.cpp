/*
 * Builds the house tree from up to three queries run one after another on a single recordset, and
 * finds items in it again. CreateTree makes the root and lets Fill hang each level under its
 * parents, which are looked up by id in a hash filled by the query before. FindItem and
 * GetItemDerur then work on the items alone, without the database.
 */
#include "foundation/core/DerurTreeCtrl.h"

#include "foundation/core/ComErrorMessage.h"

#include <QHash>

namespace {

using DerurTreeItem = CRecordTreeItem<DerurItemData, 1>;

} // namespace

CDerurTreeCtrl::CDerurTreeCtrl(QWidget* parent) : CTreeCtrl(parent) {}

CDerurTreeCtrl::~CDerurTreeCtrl() {
    // The recordset is let go before the connection it was opened on.
    m_pRecordset.Release();
    m_pConnection.Release();
}

// Nothing is cleared first, so a second call would add a second root.
void CDerurTreeCtrl::CreateTree(bool buildings, bool rooms) {
    auto* root = new DerurTreeItem(QStringLiteral("所有管理区"), {-1, AllAreas});
    addTopLevelItem(root);
    if (m_pConnection && m_pRecordset) {
        try {
            Fill(buildings, rooms, root);
        } catch (const db::ComError& error) {
            FatalComError(error);
        }
    }
    root->setExpanded(true);
}

void CDerurTreeCtrl::Fill(bool buildings, bool rooms, QTreeWidgetItem* root) {
    db::Recordset& rs = *m_pRecordset;
    auto open = [&](const char* sql) {
        rs.Open(QString::fromLatin1(sql), m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                db::adCmdText);
    };
    // Closes the recordset also when a read fails, so that a shared one is free again.
    struct Closer {
        // Runs while an error unwinds Fill, before CreateTree's catch reports it. After a normal
        // end the recordset is already closed, hence the check of its state.
        db::Recordset& rs;
        ~Closer() {
            if (rs.GetState() != db::adStateClosed)
                rs.Close();
        }
    } closer{rs};

    QHash<long, QTreeWidgetItem*> districts;
    open("SELECT * FROM District ORDER BY sCode");
    for (; !rs.adoEOF; rs.MoveNext()) {
        const long id = rs.GetCollect("nID").ToInt32();
        auto* item = new DerurTreeItem(rs.GetCollect("sName").ToString(), {id, District});
        root->addChild(item);
        districts.insert(id, item);
    }
    // The same recordset is opened again for the next level, so it must be closed here.
    rs.Close();
    if (!buildings)
        return;

    QHash<long, QTreeWidgetItem*> houses;
    open("SELECT Building.* FROM Building ORDER BY Building.sCode");
    for (; !rs.adoEOF; rs.MoveNext()) {
        const long id = rs.GetCollect("nID").ToInt32();
        const QString name = rs.GetCollect("sName").ToString();
        const db::Variant district = rs.GetCollect("nDistrictID");
        // value gives null for an unknown id, so a building with no district or an unknown one is
        // left out. It never enters houses, and its rooms drop out with it.
        QTreeWidgetItem* parent = district.IsNull() ? nullptr : districts.value(district.ToInt32());
        if (!parent)
            continue;
        auto* item = new DerurTreeItem(name, {id, Building});
        parent->addChild(item);
        houses.insert(id, item);
    }
    rs.Close();
    if (!rooms)
        return;

    // No order is asked for, so rooms appear as the database returns them.
    open("SELECT * FROM Room");
    for (; !rs.adoEOF; rs.MoveNext()) {
        const long id = rs.GetCollect("nID").ToInt32();
        const db::Variant building = rs.GetCollect("nBuildingID");
        QTreeWidgetItem* parent = building.IsNull() ? nullptr : houses.value(building.ToInt32());
        if (parent)
            parent->addChild(new DerurTreeItem(rs.GetCollect("sCode").ToString(), {id, Room}));
    }
    rs.Close();
}

// Callers must give id and type a starting value, as an item without a record changes neither.
void CDerurTreeCtrl::GetItemDerur(QTreeWidgetItem* item, long& id, short& type) const {
    if (const DerurItemData* d = DerurTreeItem::Of(item)) {
        id = d->nID;
        type = d->nType;
    }
}

// Top-level items are starting points and are not compared themselves: looking for the root's own
// id -1 and level 0 gives null.
QTreeWidgetItem* CDerurTreeCtrl::FindItem(long id, short type) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = FindChildItem(topLevelItem(i), id, type))
            return found;
    return nullptr;
}

QTreeWidgetItem* CDerurTreeCtrl::FindChildItem(QTreeWidgetItem* parent, long id, short type) const {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        const DerurItemData* d = DerurTreeItem::Of(child);
        // Ids come from separate tables, so a district and a building may share one; the level
        // tells them apart.
        if (d && d->nID == id && d->nType == type)
            return child;
        if (QTreeWidgetItem* found = FindChildItem(child, id, type))
            return found;
    }
    return nullptr;
}
