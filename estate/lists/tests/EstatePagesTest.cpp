/*
 * Runs the district, building and room pages against the fixture's database and checks grid rows,
 * stored records and message texts together. A test usually prepares rows by SQL, opens a page,
 * picks a tree node or focuses a row, then calls the toolbar handler directly. Data a page should
 * list has to be in the database before it opens or reloads. Modal editors block their caller, so
 * their answer is scheduled with WhenModal beforehand. Messages gather in the fixture's shown
 * list, which tests clear when they need to count afresh.
 */
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "estate/editors/BuildingAeDlg_HsA.h"
#include "estate/editors/DistrictAeDlg_HsA.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "estate/lists/BuildingDlg_Hs.h"
#include "estate/lists/DistrictDlg_Hs.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "estate/lists/tests/PageRun.h"
#include "platform/FileDialog.h"

#include <QFileInfo>

namespace {

class EstatePages : public EstateFixture {
protected:
    template <class Page> std::unique_ptr<Page> Open() { return OpenPage<Page>(host); }
    void SelectNode(CEstateTreePage& page, long id, short type) {
        // The root is fetched without an id, so the root cases can pass -1; other nodes need both
        // id and type, as a district and a building may share a number.
        QTreeWidgetItem* item = type == CDerurTreeCtrl::AllAreas ? page.m_tree.GetRootItem()
                                                                 : page.m_tree.FindItem(id, type);
        ASSERT_NE(item, nullptr);
        page.m_tree.SelectItem(item);
    }
    // The ids the grid lists, in its order.
    std::vector<long> Listed(const CCorvaneGrid& grid) {
        std::vector<long> ids;
        // Starting after the fixed rows leaves the header out, so the result can be compared
        // directly with ids from a query.
        for (int row = grid.GetFixRows(); row < grid.GetRows(); ++row)
            ids.push_back(static_cast<long>(grid.GetRowData(row)));
        return ids;
    }
    // Keeps the order of the query, so a caller that compares sequences has to choose the ORDER BY
    // itself.
    std::vector<long> Ids(const QString& sql) {
        std::vector<long> ids;
        db::RecordsetPtr rs = Connection()->Execute(sql, nullptr, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            ids.push_back(rs->GetCollect(0).ToInt32());
        return ids;
    }
    // The layer is put into the statement as SQL text, which lets a case pass "NULL" for a real
    // NULL as well as a number. The new id is read back as the highest one in the table.
    long AddDistrict(const QString& layer) {
        Connection()->Execute(
            QString("INSERT INTO District (sCode, sName, nLayerID) VALUES ('09', '空区', %1)")
                .arg(layer));
        return Value("SELECT MAX(nID) FROM District").ToInt32();
    }
    // Row 0 is the header and RowOf gives -1 for a missing id, so one check for a row above 0
    // rejects both. A failed assertion returns from this helper, not from the test that called it.
    void Focus(CEstatePageDialog& page, long id) {
        const int row = RowOf(page.m_grid, id);
        ASSERT_GT(row, 0);
        page.m_grid.SetFocusRow(row);
    }
    PageHost host;
};

// One tree node and what selecting it should give: the tail of the SQL, the title, and a query for
// the expected ids. The node is named by type and id as SelectNode takes them.
struct NodeCase {
    const char* what;
    short type;
    long id;
    const char* sqlTail; // after the page's base query
    const char* title;
    const char* ids; // the query that lists the expected rooms or buildings
};
} // namespace

TEST_F(EstatePages, TreePagesOpenWithTheRootSelectedAndEverythingListed) {
    auto rooms = Open<CRoomDlg_Hs>();
    auto buildings = Open<CBuildingDlg_Hs>();
    long id = 0;
    // Starts at -1 because the root's type is 0: the check below then proves that SelectedNode
    // wrote the value.
    short type = -1;
    ASSERT_NE(rooms->SelectedNode(id, type), nullptr);
    EXPECT_EQ(type, CDerurTreeCtrl::AllAreas);
    // One row is taken off for the header, so the remainder must equal the record count.
    EXPECT_EQ(rooms->m_grid.GetRows() - 1, Count("SELECT COUNT(*) FROM Room"));
    EXPECT_EQ(buildings->m_grid.GetRows() - 1, Count("SELECT COUNT(*) FROM Building"));
    EXPECT_EQ(rooms->m_grid.GetCellValue(0, 3), "男/女");
    EXPECT_TRUE(shown.empty());
}

TEST_F(EstatePages, TreeNodePicksTheQueryAndTheTitle) {
    // Written out here instead of taken from the page, so an unintended change of the page's query
    // fails the comparison.
    const QString roomsBase =
        "SELECT Room.*, Building.sName AS sBuilding, District.sName AS sDistrict FROM (Room LEFT "
        "JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN District ON "
        "Building.nDistrictID=District.nID";
    // Ends in a space, unlike the rooms query, so the tails for buildings begin directly with
    // WHERE.
    const QString buildingsBase =
        "SELECT Building.*, District.sName AS sDistrict FROM Building LEFT JOIN District ON "
        "Building.nDistrictID=District.nID ";
    auto rooms = Open<CRoomDlg_Hs>();
    // District 2 holds buildings 3 and 4, so its nested filter must list the rooms of those two.
    // Building 2 shows the longer title: its district's text, a dot, then its own.
    for (const NodeCase& c :
         {NodeCase{"rooms, root", 0, -1, "", "房间资料", "SELECT nID FROM Room"},
          NodeCase{"rooms, a district", 1, 2,
                   " WHERE nBuildingID IN (SELECT nID FROM Building WHERE nDistrictID=2)",
                   "房间资料(西区)", "SELECT nID FROM Room WHERE nBuildingID IN (3, 4)"},
          NodeCase{"rooms, a building", 3, 2, " WHERE nBuildingID=2", "房间资料(东区.二号楼)",
                   "SELECT nID FROM Room WHERE nBuildingID=2"}}) {
        SCOPED_TRACE(c.what);
        SelectNode(*rooms, c.id, c.type);
        EXPECT_EQ(rooms->m_strSQL, roomsBase + c.sqlTail);
        EXPECT_EQ(rooms->GridTitle(), QString::fromUtf8(c.title));
        std::vector<long> listed = Listed(rooms->m_grid);
        // The rooms query has no ORDER BY, so the ids are sorted before they are compared with a
        // list ordered by nID. The buildings further down are compared in grid order instead.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, Ids(QString(c.ids) + " ORDER BY nID"));
    }
    auto buildings = Open<CBuildingDlg_Hs>();
    // The district comes first and the root last, so the second step has to drop the filter and
    // bring all buildings back.
    for (const NodeCase& c :
         {NodeCase{"buildings, a district", 1, 1, "WHERE nDistrictID=1 ORDER BY Building.sCode",
                   "大楼资料(东区)", "SELECT nID FROM Building WHERE nDistrictID=1 ORDER BY sCode"},
          NodeCase{"buildings, root", 0, -1, "", "大楼资料", "SELECT nID FROM Building"}}) {
        SCOPED_TRACE(c.what);
        SelectNode(*buildings, c.id, c.type);
        EXPECT_EQ(buildings->m_strSQL, buildingsBase + c.sqlTail);
        EXPECT_EQ(buildings->GridTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(Listed(buildings->m_grid), Ids(c.ids));
    }
    EXPECT_EQ(Open<CDistrictDlg_Hs>()->GridTitle(), "分区资料");
}

// Covers the three known kinds, 0, 1 and 2, plus NULL and the unknown 7, both of which must show
// as an empty cell. The updates run before the page opens because it reads its rows then.
TEST_F(EstatePages, RoomKindsShowAsText) {
    Connection()->Execute("UPDATE Room SET nSex=2 WHERE nID=1");
    Connection()->Execute("UPDATE Room SET nSex=NULL WHERE nID=2");
    Connection()->Execute("UPDATE Room SET nSex=7 WHERE nID=3");
    Connection()->Execute("UPDATE Room SET nSex=1 WHERE nID=4");
    Connection()->Execute("UPDATE Room SET nSex=0 WHERE nID=5");
    auto page = Open<CRoomDlg_Hs>();
    for (auto [id, text] : {std::pair{1, "家庭"}, {2, ""}, {3, ""}, {4, "女"}, {5, "男"}})
        EXPECT_EQ(page->m_grid.GetCellValue(RowOf(page->m_grid, id), 3), QString::fromUtf8(text))
            << "room " << id;
}

TEST_F(EstatePages, EditWithoutARowSaysSoAndDeleteDoesNothing) {
    auto page = Open<CDistrictDlg_Hs>();
    auto rooms = Open<CRoomDlg_Hs>();
    page->m_grid.SetFocusRow(0); // the header row
    bool editorOpened = false;
    // If no editor opens, the timer is still pending after OnTBEdit. Running the events below lets
    // it fire while editorOpened is in scope, and it then stores false.
    WhenModal<CDistrictAeDlg_HsA>([](CDistrictAeDlg_HsA&) {}, &editorOpened);
    page->OnTBEdit();
    QApplication::processEvents();
    EXPECT_FALSE(editorOpened);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "请在表格中选择需要修改的记录。");
    EXPECT_EQ(shown[0].icon, platform::MsgIcon::Information);
    shown.clear();
    // Unlike edit, delete without a record row stays silent on both pages: no question, no
    // message, and the three districts remain.
    page->OnTBDelete();
    rooms->m_grid.SetFocusRow(0);
    rooms->OnTBDelete();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM District"), 3);
}

TEST_F(EstatePages, ChangesNeedTheEditRight) {
    // Operator 2 stands for a user without the edit right and is set before the page opens.
    ZTGetVariant().m_nOperatorID = 2;
    auto page = Open<CRoomDlg_Hs>();
    Focus(*page, 1);
    page->OnTBAdd();
    page->OnTBEdit();
    page->OnTBDelete();
    // Exactly three equal texts, one for each handler, also prove that the delete was turned down
    // before its confirmation question.
    EXPECT_EQ(Texts(), QStringList({"您没有房产资料的编辑权限。", "您没有房产资料的编辑权限。",
                                    "您没有房产资料的编辑权限。"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Room WHERE nID=1"), 1);
}

// Deleting a district also removes a layer that belongs to it alone; both happen or neither does.
// Layer 1 is shared with the root and stays, while the missing layer 77 makes the whole delete
// fail.
TEST_F(EstatePages, DistrictDeleteTakesItsLayerAlongOrNothing) {
    struct Case {
        const char* what;
        const char* layer;
        bool deleted;
        long layersLeft; // rows of Layer afterwards
    };
    Connection()->Execute("INSERT INTO Layer (nID, sName) VALUES (5, '东区图')");
    // The order matters: layer 5 is part of the expected count of 2 until the last case removes it
    // and leaves 1.
    for (const Case& c :
         {Case{"no layer (NULL)", "NULL", true, 2}, Case{"no layer (0)", "0", true, 2},
          Case{"a layer the root shows too", "1", true, 2},
          Case{"a layer that is gone: refused, rolled back", "77", false, 2},
          Case{"its own layer", "5", true, 1}}) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // The district must exist before the page opens, or Focus would not find its row.
        const long id = AddDistrict(c.layer);
        auto page = Open<CDistrictDlg_Hs>();
        Focus(*page, id);
        page->OnTBDelete();
        EXPECT_EQ(shown.front().text, "是否删除选择的数据？");
        EXPECT_EQ(shown.front().icon, platform::MsgIcon::Question);
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM District WHERE nID=%1").arg(id)),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(RowOf(page->m_grid, id) < 0, c.deleted);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Layer"), c.layersLeft);
        // The confirmation question is the first message in each case; a refusal adds a second
        // one.
        EXPECT_EQ(shown.size(), c.deleted ? 1u : 2u);
        // A transaction left open after the rollback would show here as a level above 0.
        EXPECT_EQ(Connection()->TransactionLevel(), 0);
        if (!c.deleted)
            Connection()->Execute(QString("DELETE FROM District WHERE nID=%1").arg(id));
    }
}

// The building points to layer 88, over which the delete is refused. The record and its grid row
// must both survive, and once the reference is cleared the same delete goes through.
TEST_F(EstatePages, BuildingDeleteKeepsBothWhenTheLayerIsRefused) {
    Connection()->Execute(
        "INSERT INTO Building (sCode, sName, nDistrictID, nLayerID) VALUES ('Z', '空楼', 1, 88)");
    const long id = Value("SELECT MAX(nID) FROM Building").ToInt32();
    auto page = Open<CBuildingDlg_Hs>();
    Focus(*page, id);
    page->OnTBDelete();
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Building WHERE nID=%1").arg(id)), 1);
    EXPECT_GT(RowOf(page->m_grid, id), 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.contains("图层"));

    Connection()->Execute(QString("UPDATE Building SET nLayerID=NULL WHERE nID=%1").arg(id));
    // The row is not focused again, so this also relies on the refused delete having left the
    // focus where it was.
    page->OnTBDelete();
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Building WHERE nID=%1").arg(id)), 0);
    EXPECT_LT(RowOf(page->m_grid, id), 0);
}

// Each delete asks first and is then refused, which makes four messages: the questions at 0 and 2,
// the refusals at 1 and 3.
TEST_F(EstatePages, RecordsInUseAreRefusedWithTheTablesTextAndStay) {
    auto districts = Open<CDistrictDlg_Hs>();
    Focus(*districts, 1); // has buildings
    districts->OnTBDelete();
    auto rooms = Open<CRoomDlg_Hs>();
    // Taking the id from InOut guarantees a room with a stay on record.
    const long lived = Value("SELECT nRoomID FROM InOut").ToInt32();
    Focus(*rooms, lived);
    rooms->OnTBDelete();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].text, "该分区下还有大楼，不能删除。请先删除其中的大楼。");
    EXPECT_EQ(shown[3].text, "该房间已有住宿记录，不能删除。");
    EXPECT_GT(RowOf(districts->m_grid, 1), 0);
    EXPECT_GT(RowOf(rooms->m_grid, lived), 0);
}

TEST_F(EstatePages, ARecordDeletedMeanwhileLeavesTheGridWithoutAMessage) {
    Connection()->Execute(
        "INSERT INTO Building (sCode, sName, nDistrictID) VALUES ('Z', '空楼', 1)");
    const long building = Value("SELECT MAX(nID) FROM Building").ToInt32();
    const long district = AddDistrict("NULL");
    auto buildings = Open<CBuildingDlg_Hs>();
    auto districts = Open<CDistrictDlg_Hs>();
    // Deleted behind the open pages, so the grids still hold rows for records that no longer exist
    // and Focus can find them.
    Connection()->Execute(QString("DELETE FROM Building WHERE nID=%1").arg(building));
    Connection()->Execute(QString("DELETE FROM District WHERE nID=%1").arg(district));
    Focus(*buildings, building);
    Focus(*districts, district);
    buildings->OnTBDelete();
    districts->OnTBDelete();
    EXPECT_LT(RowOf(buildings->m_grid, building), 0);
    EXPECT_LT(RowOf(districts->m_grid, district), 0);
    // Just the two questions: a record already gone counts as deleted, so its row goes without an
    // error.
    EXPECT_EQ(Texts(), QStringList({"是否删除选择的数据？", "是否删除选择的数据？"}));
}

TEST_F(EstatePages, SavedRecordIsSelectedAgainAfterTheReload) {
    auto page = Open<CDistrictDlg_Hs>();
    // The answer is scheduled before OnTBAdd, which does not return until the editor closes; the
    // timer fires inside the editor's own loop.
    WhenModal<CDistrictAeDlg_HsA>([](CDistrictAeDlg_HsA& editor) {
        SetText(editor, CDistrictAeDlg_HsA::IDC_CODE, "00");
        SetText(editor, CDistrictAeDlg_HsA::IDC_NAME, "中区");
        editor.OnTBSave_x();
    });
    page->OnTBAdd();
    const long added = Value("SELECT nID FROM District WHERE sCode='00'").ToInt32();
    // Code "00" sorts ahead of the others, so the new district lands in row 1, directly under the
    // header.
    EXPECT_EQ(page->m_grid.GetFocusRow(), 1); // first by code
    EXPECT_EQ(static_cast<long>(page->m_grid.GetRowData(1)), added);

    // Changing the code to "99" moves the record to the end of the grid. The focus must therefore
    // follow the id, since the old row number now belongs to another district.
    Focus(*page, 2);
    WhenModal<CDistrictAeDlg_HsA>([](CDistrictAeDlg_HsA& editor) {
        SetText(editor, CDistrictAeDlg_HsA::IDC_CODE, "99");
        editor.OnTBSave_x();
    });
    page->OnTBEdit();
    const int row = page->m_grid.GetFocusRow();
    EXPECT_EQ(static_cast<long>(page->m_grid.GetRowData(row)), 2);
    EXPECT_EQ(row, page->m_grid.GetRows() - 1); // "99" sorts last
    EXPECT_EQ(page->m_grid.GetCellValue(row, 1), "99");
}

TEST_F(EstatePages, NewBuildingStartsInTheSelectedDistrict) {
    auto page = Open<CBuildingDlg_Hs>();
    // With district 2 selected the editor starts with 2; at the root it starts with -1, meaning no
    // district chosen.
    for (auto [type, id, preset] : {std::tuple{short(1), 2L, 2L}, {short(0), -1L, -1L}}) {
        SelectNode(*page, id, type);
        // Zero is expected by neither case, so an editor that never opened fails the comparison.
        long seen = 0;
        WhenModal<CBuildingAeDlg_HsA>(
            [&seen](CBuildingAeDlg_HsA& editor) { seen = editor.m_nDistrictID; });
        page->OnTBAdd();
        EXPECT_EQ(seen, preset);
    }
}

TEST_F(EstatePages, OnlyTheRoomsPageExportsBedsAsNumbers) {
    auto rooms = Open<CRoomDlg_Hs>();
    // Key 2 is the beds column, counting the page's columns from 1, and value 0 is its number of
    // decimals.
    EXPECT_EQ(rooms->ExportColumnMap(), (QMap<int, int>{{2, 0}}));
    EXPECT_FALSE(Open<CDistrictDlg_Hs>()->ExportColumnMap().has_value());
    EXPECT_FALSE(Open<CBuildingDlg_Hs>()->ExportColumnMap().has_value());

    QTemporaryDir dir;
    QString offered;
    const platform::SaveFilePresenter old =
        platform::SetSaveFilePresenter([&](const platform::SaveFileRequest& r) {
            offered = r.proposed;
            return dir.filePath("rooms.xlsx");
        });
    SelectNode(*rooms, 1, CDerurTreeCtrl::District);
    rooms->OnTBExport();
    platform::SetSaveFilePresenter(old);
    // The proposed name is the grid title of the selected node with the extension added.
    EXPECT_EQ(offered, "房间资料(东区).xlsx");
    EXPECT_GT(QFileInfo(dir.filePath("rooms.xlsx")).size(), 0);
}

TEST_F(EstatePages, BatchAddFromTheRoomsPageReloadsTheList) {
    auto page = Open<CRoomDlg_Hs>();
    // Both counts include the header row, so their difference is the number of rooms added.
    const int before = page->m_grid.GetRows();
    WhenModal<CBatchAddRoomDlg_HsA>([](CBatchAddRoomDlg_HsA& dialog) {
        dialog.m_nBuildingID = 4;
        // Prefix D with 1 to 3 makes three rooms, hence the expected growth by 3.
        SetText(dialog, CBatchAddRoomDlg_HsA::IDC_PREFIX, "D");
        SetText(dialog, CBatchAddRoomDlg_HsA::IDC_START, "1");
        SetText(dialog, CBatchAddRoomDlg_HsA::IDC_END, "3");
        Combo(dialog, CBatchAddRoomDlg_HsA::IDC_SEX)->setCurrentIndex(2);
        dialog.OnTBSave_x();
    });
    // Goes through the click handler instead of calling OnTBBatchAdd, so the dispatch by item id
    // is tested too.
    page->On_SimulateToolbar_ClickItem(&page->m_wndToolbar, 0, CRoomDlg_Hs::ID_BATCHADD);
    EXPECT_EQ(page->m_grid.GetRows(), before + 3);
}
