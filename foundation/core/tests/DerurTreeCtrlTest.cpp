// The house tree: its levels and their order, what stays out, and finding items.
#include "foundation/core/DerurTreeCtrl.h"

#include "DataSetFixture.h"

namespace {

// "text(type:id)" of an item and, in braces, its children.
QString Dump(const CDerurTreeCtrl& tree, QTreeWidgetItem* item) {
    long id = 0;
    short type = 0;
    tree.GetItemDerur(item, id, type);
    QString text = QStringLiteral("%1(%2:%3)").arg(item->text(0)).arg(type).arg(id);
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << Dump(tree, item->child(i));
        text += "{" + children.join(",") + "}";
    }
    return text;
}

// Supplies a small estate and builds a fresh tree from it on each call of Built, with one
// recordset shared between the builds.
class DerurTreeTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        // District 7 and building 7 share an id; district B is listed before A by code.
        Exec("INSERT INTO District (nID, sCode, sName) VALUES (7, 'B', '北区')");
        // The NULL name must give an empty item text, so this district appears as (1:8) in the
        // dumps.
        Exec("INSERT INTO District (nID, sCode, sName) VALUES (8, 'A', NULL)");
        Exec("INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (7, '02', '二号楼', 7)");
        Exec("INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (9, '01', '一号楼', 7)");
        Exec("INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (10, '03', NULL, 8)");
        // District 99 does not exist, nor does building 98 below. Room 22 has its building row,
        // yet drops out of the tree together with this orphan.
        Exec("INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (11, '04', '孤楼', 99)");
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (20, 'A101', 7)");
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (21, 'A102', 7)");
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (22, 'X1', 11)");
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (23, 'X2', 98)");
        rs_ = db::CreateRecordset();
    }
    QString Built(bool buildings, bool rooms) {
        CDerurTreeCtrl tree;
        tree.m_pConnection = conn_;
        tree.m_pRecordset = rs_;
        tree.CreateTree(buildings, rooms);
        // Built runs repeatedly on the same rs_, so each build has to leave it closed for the next
        // one to open.
        EXPECT_EQ(rs_->GetState(), db::adStateClosed);
        EXPECT_EQ(tree.topLevelItemCount(), 1);
        EXPECT_TRUE(tree.GetRootItem()->isExpanded());
        EXPECT_EQ(tree.GetSelectedItem(), nullptr);
        return Dump(tree, tree.GetRootItem());
    }
    db::RecordsetPtr rs_;
};

} // namespace

TEST_F(DerurTreeTest, ShowsTheLevelsAskedForInCodeOrderAndLeavesOutOrphans) {
    const QString districts = QStringLiteral("所有管理区(0:-1){(1:8),北区(1:7)}");
    EXPECT_EQ(Built(false, false), districts);
    // Rooms hang below buildings, so asking for rooms without buildings gives the districts alone.
    EXPECT_EQ(Built(false, true), districts);
    // District 8 with code A comes before 7 with code B, and building 9 with code 01 before 7 with
    // code 02: the order follows sCode, not the id or the order of insertion.
    EXPECT_EQ(Built(true, false),
              QStringLiteral("所有管理区(0:-1){(1:8){(3:10)},北区(1:7){一号楼(3:9),二号楼(3:7)}}"));
    EXPECT_EQ(Built(true, true), QStringLiteral("所有管理区(0:-1){(1:8){(3:10)},北区(1:7){一号楼(3:"
                                                "9),二号楼(3:7){A101(4:20),A102(4:21)}}}"));
}

TEST_F(DerurTreeTest, EmptyEstateOrMissingHandlesGiveTheRootAlone) {
    // The buildings and rooms have no district item left to hang from, so they drop out too.
    Exec("DELETE FROM District");
    EXPECT_EQ(Built(true, true), QStringLiteral("所有管理区(0:-1)"));

    CDerurTreeCtrl unset;
    unset.CreateTree(true, true);
    ASSERT_EQ(unset.topLevelItemCount(), 1);
    EXPECT_EQ(unset.GetRootItem()->childCount(), 0);
}

TEST_F(DerurTreeTest, FindsItemsByIdAndLevelBelowTheRoot) {
    CDerurTreeCtrl tree;
    tree.m_pConnection = conn_;
    tree.m_pRecordset = rs_;
    tree.CreateTree(true, true);

    EXPECT_EQ(tree.FindItem(-1, 0), nullptr); // the root is not compared
    // Id 7 names both a district and a building; only the level in the second argument tells them
    // apart (1 district, 3 building, 4 room).
    QTreeWidgetItem* district = tree.FindItem(7, 1);
    QTreeWidgetItem* building = tree.FindItem(7, 3);
    ASSERT_NE(district, nullptr);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(district->text(0), QStringLiteral("北区"));
    EXPECT_EQ(building->text(0), QStringLiteral("二号楼"));
    EXPECT_EQ(tree.FindItem(21, 4)->text(0), QStringLiteral("A102"));
    // Room 22 is in its table but stands under the orphan building 11.
    EXPECT_EQ(tree.FindItem(22, 4), nullptr);
    EXPECT_EQ(tree.FindItem(9, 1), nullptr);

    long id = 0;
    // Starts at 9 so that the 0 checked below can only come from GetItemDerur.
    short type = 9;
    tree.GetItemDerur(tree.GetRootItem(), id, type);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(type, 0);

    // The owner hears of a selection with the item it can read.
    QTreeWidgetItem* heard = nullptr;
    QObject::connect(&tree, &CTreeCtrl::SelChanged, [&](QTreeWidgetItem* item) { heard = item; });
    tree.SelectItem(building);
    EXPECT_EQ(heard, building);
    EXPECT_EQ(tree.GetSelectedItem(), building);
}
