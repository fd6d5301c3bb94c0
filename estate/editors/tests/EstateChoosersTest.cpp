/*
 * Tests the dialogs that pick a district, building or room, alone and behind the editors' buttons.
 * Since DoModal blocks, each test queues its actions on a zero timer before opening the dialog,
 * and they run inside its loop. Where an editor opens a chooser, a second timer is queued within
 * the first and acts on the inner dialog.
 */
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/BuildingAeDlg_HsA.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"

#include <QApplication>

namespace {

class EstateChoosers : public EstateFixture {
protected:
    // Runs a chooser; act sees it open, then OK is pressed with the row of id focused.
    template <class Chooser>
    int Choose(Chooser& chooser, long id, const std::function<void()>& act = {}) {
        QTimer::singleShot(0, &chooser, [&chooser, id, act] {
            if (act)
                act();
            // Row 0 is skipped because the records start at row 1. An id that no row holds, such
            // as -1, leaves the focus where it was.
            for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
                if (static_cast<long>(chooser.m_grid.GetRowData(row)) == id)
                    chooser.m_grid.SetFocusRow(row);
            chooser.accept();
            // If OK was refused the chooser is still open. Ending it with 99 keeps the test from
            // hanging and gives a result that is not IDOK.
            if (chooser.isVisible())
                chooser.done(99);
        });
        return chooser.DoModal();
    }
    // Returns the ids in grid order, so comparing the list also checks the sorting.
    std::vector<long> Listed(const CCorvaneGrid& grid) {
        std::vector<long> ids;
        for (int row = 1; row < grid.GetRows(); ++row)
            ids.push_back(static_cast<long>(grid.GetRowData(row)));
        return ids;
    }
};

} // namespace

TEST_F(EstateChoosers, TreeChoosersListEverythingUnderTheRootFromTheStart) {
    CSelBuildingDlg_HsA buildings(Connection());
    std::vector<long> listed;
    // The id -1 is passed because the content matters here, not the choice. The list is taken
    // inside act, while the chooser is open.
    Choose(buildings, -1, [&] { listed = Listed(buildings.m_grid); });
    EXPECT_EQ(listed, (std::vector<long>{1, 2, 3, 4, 5})); // by code A to E

    CSelRoomDlg_HsA rooms(Connection());
    long count = 0;
    // One row is taken off for the row above the records.
    Choose(rooms, -1, [&] { count = rooms.m_grid.GetRows() - 1; });
    EXPECT_EQ(count, Count("SELECT COUNT(*) FROM Room"));
}

TEST_F(EstateChoosers, DistrictNodeNarrowsTheBuildingsAndTheRootWidensThemAgain) {
    // District 9 has no buildings. It must exist before the chooser is opened to appear in the
    // tree.
    Connection()->Execute("INSERT INTO District (nID, sCode, sName) VALUES (9, '09', '空区')");
    CSelBuildingDlg_HsA chooser(Connection());
    std::vector<long> west, empty, all;
    Choose(chooser, -1, [&] {
        chooser.m_tree.SelectItem(chooser.m_tree.FindItem(2, CDerurTreeCtrl::District));
        west = Listed(chooser.m_grid);
        // A district without buildings must empty the list, not leave the previous one or show
        // everything.
        chooser.m_tree.SelectItem(chooser.m_tree.FindItem(9, CDerurTreeCtrl::District));
        empty = Listed(chooser.m_grid);
        chooser.m_tree.SelectItem(chooser.m_tree.GetRootItem());
        all = Listed(chooser.m_grid);
    });
    EXPECT_EQ(west, (std::vector<long>{3, 4}));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(all.size(), 5u);
}

TEST_F(EstateChoosers, RoomChooserShowsKindsAsTextAndHandsThemBack) {
    // Prepares a known kind (2), a NULL and an unknown number (5). The last two must both come
    // back as an empty text.
    Connection()->Execute("UPDATE Room SET nSex=2 WHERE nID=7");
    Connection()->Execute("UPDATE Room SET nSex=NULL WHERE nID=8");
    Connection()->Execute("UPDATE Room SET nSex=5 WHERE nID=9");
    for (auto [id, text] : {std::pair{7L, "家庭"}, {8L, ""}, {9L, ""}}) {
        CSelRoomDlg_HsA chooser(Connection());
        ASSERT_EQ(Choose(chooser, id), platform::IDOK);
        // The values are read after the dialog has closed, as an editor does when it takes the
        // chosen record.
        EXPECT_EQ(chooser.GetSelID(), id);
        EXPECT_EQ(chooser.GetCollect("nSex"), QString::fromUtf8(text)) << id;
        EXPECT_EQ(chooser.GetCollect("sCode"),
                  Value(QString("SELECT sCode FROM Room WHERE nID=%1").arg(id)).ToString());
        EXPECT_EQ(chooser.GetCollect("nBeds"), "4");
    }
}

TEST_F(EstateChoosers, ConfirmingWithoutARowKeepsTheChooserOpen) {
    CSelDistrictDlg_HsA chooser(Connection());
    bool stayed = false;
    QTimer::singleShot(0, &chooser, [&] {
        // Takes the focus off every row, so that OK has nothing to choose. The later reject ends
        // the loop with IDCANCEL, and the id stays -1.
        chooser.m_grid.SetFocusRow(-1);
        chooser.accept();
        stayed = chooser.isVisible();
        chooser.reject();
    });
    EXPECT_EQ(chooser.DoModal(), platform::IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(chooser.GetSelID(), -1);
}

TEST_F(EstateChoosers, EditorButtonsTakeTheChosenRecord) {
    CBuildingAeDlg_HsA building;
    QString district;
    RunEditor(building, [&] {
        // Must be queued before OnButtonDistrict, which does not return until the chooser closes.
        // The timer then fires in the chooser's own loop, where it is the active modal widget.
        QTimer::singleShot(0, [] {
            auto* chooser = dynamic_cast<CSelDistrictDlg_HsA*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->m_grid.SetFocusRow(3); // '03' 南区
            chooser->accept();
        });
        building.OnButtonDistrict();
        // Read while the editor is open, after the button's handler has put the choice into the
        // edit.
        district = building.DistrictEdit().text();
    });
    EXPECT_EQ(district, "03 - 南区");
    EXPECT_EQ(building.m_nDistrictID, 3);

    CRoomAeDlg_HsA room;
    // Room 1 starts in building 1, so ending with 4 shows that the choice replaced a loaded value.
    room.m_nID = 1;
    RunEditor(room, [&] {
        QTimer::singleShot(0, [] {
            auto* chooser = dynamic_cast<CSelBuildingDlg_HsA*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->m_grid.SetFocusRow(4); // 'D' 单身公寓
            chooser->accept();
        });
        room.OnButtonBuilding();
    });
    EXPECT_EQ(room.m_nBuildingID, 4);
    // The member and the edit keep the id separately; both must have taken the choice.
    EXPECT_EQ(room.BuildingEdit().GetSelID(), 4);
}
