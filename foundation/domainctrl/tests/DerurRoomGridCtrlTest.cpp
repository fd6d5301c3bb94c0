/*
 * Checks a map of districts and their buildings: how boxes are laid out, what a point hits, when a
 * click is reported, how a pressed box is painted and how numbers out of range behave. Most tests
 * share one fixture map with fixed contents and client size, so their coordinates can be worked
 * out by hand from its title and row heights. Mouse events go to the viewport, and reported clicks
 * gather in a log that stands in for the host.
 */
#include "foundation/domainctrl/DerurRoomGridCtrl.h"

#include "foundation/domainctrl/tests/MapTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Hit = CDerurRoomGridCtrl::Hit;

// Pairs are stored as district, then building, the reverse of the order in Hit.
struct ClickLog : CDerurRoomGridCtrl::IEvent {
    std::vector<std::pair<int, int>> clicks;
    void On_DerurRoomGridCtrl_ClickBuild(CDerurRoomGridCtrl*, int d, int b) override {
        clicks.emplace_back(d, b);
    }
};

// Two buildings a row (client width 455). District 0: three buildings (title 5..32, rows
// 32..97 and 97..162); district 1 without buildings (162..189); district 2 with one (189..216,
// row 216..281).
struct EstateMap : testing::Test {
    CDerurRoomGridCtrl map;
    ClickLog log;
    void SetUp() override {
        map.AddDistrict(QStringLiteral("东区"));
        for (const char* name : {"一号楼", "二号楼", "三号楼"})
            map.AddBuild(0, QString::fromUtf8(name));
        map.AddDistrict(QStringLiteral("西区"));
        map.AddDistrict(QStringLiteral("南区"));
        map.AddBuild(2, QStringLiteral("四号楼"));
        // The width is chosen to give two boxes a row, which leaves the third building of district
        // 0 alone on a second row.
        ShowWithClientSize(map, 455, 400);
        map.SetEventInterface(&log);
    }
    void Send(QEvent::Type type, QPoint at) { SendMouse(map.viewport(), type, at); }
    // Building a QColor from a raw pixel value ignores alpha, so screen and bitmap colours can be
    // compared directly.
    QColor Pixel(QPoint at) { return QColor(map.viewport()->grab().toImage().pixel(at)); }
};

} // namespace

TEST(EstateMapLayout, BuildingsPerRowFollowTheWidth) {
    CDerurRoomGridCtrl fresh;
    // A map that has not been shown or sized yet already counts one building a row.
    EXPECT_EQ(fresh.GetBuildsPerRow(), 1);
    struct Case {
        // Two boxes of 220 with 5 at each side need 450, so 449 drops to one. Three need 670,
        // which 675 allows, and 50 still gives one although no whole box fits.
        int width;
        int perRow;
    } cases[] = {{455, 2}, {450, 2}, {449, 1}, {229, 1}, {675, 3}, {50, 1}};
    for (const Case& c : cases) {
        CDerurRoomGridCtrl map;
        ShowWithClientSize(map, c.width, 300);
        EXPECT_EQ(map.GetBuildsPerRow(), c.perRow) << c.width;
    }
}

TEST_F(EstateMap, ContentAndBoxesStandWhereTheRowsSay) {
    // Top margin, title, two rows of 65, the title of the empty district, the next title, one row
    // and the bottom margin add up to 286.
    EXPECT_EQ(map.ContentHeight(), 5 + 27 + 130 + 27 + 27 + 65 + 5);
    EXPECT_EQ(map.GetVisibleBuildRect(0, 1), QRect(225, 32, 220, 65));
    EXPECT_EQ(map.GetVisibleBuildRect(0, 2), QRect(5, 97, 220, 65));
    EXPECT_EQ(map.GetVisibleBuildRect(2, 0), QRect(5, 216, 220, 65));
}

TEST_F(EstateMap, HitTestFindsBoxesButNotTitlesMarginsOrRowEnds) {
    struct Case {
        const char* name;
        QPoint at;
        // Hits are written building first: {1, 0} is building 1 of district 0. A title, a side
        // margin or the blank end of a row keeps its district with building -1. Only a point above
        // the content has no district, while one below it, at y 390 where the last row ends at
        // 281, still counts as the last district.
        Hit hit;
    } cases[] = {
        {"above the content", {50, 2}, {-1, -1}},
        {"title band", {50, 20}, {-1, 0}},
        {"first box", {50, 50}, {0, 0}},
        {"second box", {300, 50}, {1, 0}},
        {"third box on the next row", {50, 120}, {2, 0}},
        {"blank end of the row", {300, 120}, {-1, 0}},
        {"left margin", {2, 50}, {-1, 0}},
        {"district without buildings", {50, 170}, {-1, 1}},
        {"box of the last district", {50, 230}, {0, 2}},
        {"below the last district", {50, 390}, {-1, 2}},
    };
    for (const Case& c : cases) {
        const Hit hit = map.HitTest(c.at);
        EXPECT_EQ(hit.build, c.hit.build) << c.name;
        EXPECT_EQ(hit.district, c.hit.district) << c.name;
    }
}

TEST_F(EstateMap, PressAndReleaseOnTheSameBoxReportsIt) {
    struct Move {
        QEvent::Type type;
        QPoint at;
    };
    const QPoint box0(50, 50), box1(300, 50), title(50, 20), outside(50, 1000);
    struct Case {
        const char* name;
        std::vector<Move> moves;
        std::vector<std::pair<int, int>> clicks;
        // Building first, as in Hit, so the {1, 0} expected after a release outside the control is
        // the second box of district 0, still held as pressed.
        Hit pressedAfter;
    } cases[] = {
        {"click",
         {{QEvent::MouseButtonPress, box0}, {QEvent::MouseButtonRelease, box0}},
         {{0, 0}},
         {-1, -1}},
        {"off and back",
         {{QEvent::MouseButtonPress, box0},
          {QEvent::MouseMove, title},
          {QEvent::MouseMove, box0},
          {QEvent::MouseButtonRelease, box0}},
         {{0, 0}},
         {-1, -1}},
        {"released on another box",
         {{QEvent::MouseButtonPress, box0}, {QEvent::MouseButtonRelease, box1}},
         {},
         {-1, -1}},
        {"released outside the control",
         {{QEvent::MouseButtonPress, box1}, {QEvent::MouseButtonRelease, outside}},
         {},
         {1, 0}},
        {"press on a title",
         {{QEvent::MouseButtonPress, title}, {QEvent::MouseButtonRelease, title}},
         {},
         {-1, -1}},
    };
    for (const Case& c : cases) {
        log.clicks.clear();
        // This must come after the log is cleared: a click wrongly reported by this release would
        // then show up in the case's result.
        Send(QEvent::MouseButtonRelease, title); // nothing pressed from the case before
        for (const Move& m : c.moves)
            Send(m.type, m.at);
        EXPECT_EQ(log.clicks, c.clicks) << c.name;
        EXPECT_EQ(map.Pressed().build, c.pressedAfter.build) << c.name;
        EXPECT_EQ(map.Pressed().district, c.pressedAfter.district) << c.name;
    }
}

TEST_F(EstateMap, PressedBoxLooksDarkWhileThePointerIsOnItAndShowsTheIconWithoutItsWhite) {
    const QRect box = map.GetVisibleBuildRect(0, 0);
    const QPoint boxPixel = box.topLeft() + QPoint(120, 8);
    // This comes to (8, 11) within the box, since (65 - 48) / 2 is 8; the pressed bitmap is read
    // at the same point below.
    const QPoint iconWhite = box.topLeft() + QPoint(5 + 2 + 1, (65 - 48) / 2 + 2 + 1);
    const QColor pressed(map.PressedBoxBitmap().Image().pixel(120, 8));
    const QColor light(map.BoxBitmap().Image().pixel(120, 8));
    // If both bitmaps had the same colour at this point, the later checks could not tell a pressed
    // box from a highlighted one.
    ASSERT_NE(pressed, light);
    EXPECT_EQ(Pixel(boxPixel), QColor(Qt::white));
    Send(QEvent::MouseMove, box.center());
    EXPECT_EQ(Pixel(boxPixel), light);
    Send(QEvent::MouseButtonPress, box.center());
    EXPECT_EQ(Pixel(boxPixel), pressed);
    EXPECT_EQ(Pixel(iconWhite), QColor(map.PressedBoxBitmap().Image().pixel(8, 11)));
    // The first box stays pressed while the pointer is away, so it falls back to the light look
    // and the second stays plain.
    Send(QEvent::MouseMove, {300, 50}); // off onto the second box: no highlight there
    EXPECT_EQ(Pixel(boxPixel), light);
    EXPECT_EQ(Pixel(map.GetVisibleBuildRect(0, 1).topLeft() + QPoint(120, 8)), QColor(Qt::white));
}

TEST_F(EstateMap, NumbersThatDoNotExistReadAsEmpty) {
    map.SetBuildID(0, 2, 31);
    EXPECT_EQ(map.GetBuildID(0, 2), 31);
    // District 0 has buildings 0 to 2, so 3 is the first number past the end; setting its id must
    // neither fail nor add a building.
    map.SetBuildID(0, 3, 5);
    EXPECT_EQ(map.GetBuildID(0, 3), -1);
    EXPECT_EQ(map.GetBuildID(-1, 0), -1);
    EXPECT_EQ(map.AddBuild(8, QStringLiteral("x")), -1);
    map.ClearAllDistricts();
    // The same point hit the first box before the map was cleared.
    EXPECT_EQ(map.HitTest({50, 50}).district, -1);
}
