/*
 * Opens the two choosers of open stays on the example data and compares their lists with counts
 * taken straight from the database. ChooseRow runs a chooser and calls the lambda while it is
 * open, so the grid is read there and the chosen stay afterwards.
 */
#include "estate/editors/tests/EstateFixture.h"
#include "outside/select/SelResidePersonDlg.h"
#include "outside/select/SelResideRoomDlg.h"
#include "residents/tests/persons/ChooserRun.h"

namespace {

class ResideChoosers : public EstateFixture {
protected:
    // Texts of one grid row without column 0, which holds no field; row 0 gives the column titles.
    static QStringList Row(CCorvaneGrid& grid, int row) {
        QStringList cells;
        for (int col = 1; col < grid.GetCols(); ++col)
            cells << grid.GetCellValue(row, col);
        return cells;
    }
};

} // namespace

TEST_F(ResideChoosers, BothListEveryOpenStayWithTheBedCountedFromOne) {
    const long open = Count("SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL");
    CSelResidePersonDlg persons(Connection());
    QStringList header, first;
    long listed = 0;
    ASSERT_EQ(ChooseRow(persons, 8,
                        [&] {
                            header = Row(persons.m_grid, 0);
                            first = Row(persons.m_grid, 1);
                            // The header row is not a stay.
                            listed = persons.m_grid.GetRows() - 1;
                        }),
              platform::IDOK);
    EXPECT_EQ(header, (QStringList{"房间", "人员代码", "姓名", "床位"}));
    EXPECT_EQ(first, (QStringList{"A101", "2005001", "朱伟超", "1"})); // by person code
    EXPECT_EQ(listed, open);
    EXPECT_EQ(persons.GetSelID(), 8);
    EXPECT_EQ(persons.GetCollect("sRoom"), "A101");
    EXPECT_EQ(persons.GetCollect("sPersonCode"), "2005007");
    EXPECT_EQ(persons.GetCollect("sPersonName"), "林刚");
    // The stored bed is 1; the query adds one.
    EXPECT_EQ(persons.GetCollect("nBed"), "2");

    CSelResideRoomDlg rooms(Connection());
    ASSERT_EQ(ChooseRow(rooms, 16, [&] { listed = rooms.m_grid.GetRows() - 1; }), platform::IDOK);
    // The root node is selected at the start, so the room chooser must list as many stays as the
    // person chooser.
    EXPECT_EQ(listed, open);
    EXPECT_EQ(rooms.GetSelID(), 16);
    EXPECT_EQ(rooms.GetCollect("nBed"), "3");
}

TEST_F(ResideChoosers, RoomChooserNarrowsToTheStaysOfADistrictOrBuilding) {
    CSelResideRoomDlg chooser(Connection());
    long west = 0, building = 0;
    QString firstOfBuilding;
    ChooseRow(chooser, -1, [&] {
        // Selecting a node reloads the grid before the call returns, so the rows can be counted at
        // once.
        chooser.m_tree.SelectItem(chooser.m_tree.FindItem(2, CDerurTreeCtrl::District));
        west = chooser.m_grid.GetRows() - 1;
        chooser.m_tree.SelectItem(chooser.m_tree.FindItem(5, CDerurTreeCtrl::Building));
        building = chooser.m_grid.GetRows() - 1;
        firstOfBuilding = chooser.m_grid.GetCellValue(1, 1);
    });
    // Counts the district's stays through joins, a different way from the chooser's subquery, so
    // the two check each other.
    EXPECT_EQ(west, Count("SELECT COUNT(*) FROM InOut I JOIN Room R ON I.nRoomID=R.nID JOIN "
                          "Building B ON R.nBuildingID=B.nID WHERE I.dtOut IS NULL AND "
                          "B.nDistrictID=2"));
    EXPECT_EQ(building, 1); // 黄华 in E102
    EXPECT_EQ(firstOfBuilding, "E102");
}
