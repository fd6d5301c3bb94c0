/*
 * Checks a scrollable map of groups, rooms and beds: its layout arithmetic, hit testing,
 * selection, callbacks, stored bed data, painting and scrolling. Most tests share a map of three
 * groups whose client area is 230 by 400, large enough for the whole content, so view and content
 * coordinates agree. Mouse events go to the viewport; a press is turned into a group, room and
 * bed, which become the selection and are reported to the event log. The scroll test builds its
 * own, taller map.
 */
#include "foundation/domainctrl/RoomBedGridCtrl.h"

#include "foundation/domainctrl/tests/MapTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using Hit = CRoomBedGridCtrl::Hit;

struct EventLog : CRoomBedGridCtrl::IEvent {
    QStringList events;
    void On_RoomBedGridCtrl_ClickRoom(CRoomBedGridCtrl*, int g, int r) override {
        events << QStringLiteral("room %1 %2").arg(g).arg(r);
    }
    void On_RoomBedGridCtrl_ClickBed(CRoomBedGridCtrl*, int g, int r, short b) override {
        events << QStringLiteral("bed %1 %2 %3").arg(g).arg(r).arg(b);
    }
    void On_RoomBedGridCtrl_ClickBlank(CRoomBedGridCtrl*) override { events << "blank"; }
};

// Two rooms a row. Group 0: rooms of 0 and 1 beds (row 32..101), of 3 and 6 beds (row 101..192,
// stretched to 91 by the 6-bed room); group 1 without rooms (title 192..219); group 2 with one
// 2-bed room (title 219..246, row 246..315).
struct BedMap : testing::Test {
    CRoomBedGridCtrl map;
    EventLog log;
    void SetUp() override {
        map.AddGroup(QStringLiteral("一号楼"));
        map.AddRoom(0, QStringLiteral("101"), 0);
        map.AddRoom(0, QStringLiteral("102"), 1);
        map.AddRoom(0, QStringLiteral("103"), 3);
        map.AddRoom(0, QStringLiteral("104"), 6);
        map.AddGroup(QStringLiteral("二号楼"));
        map.AddGroup(QStringLiteral("三号楼"));
        map.AddRoom(2, QStringLiteral("301"), 2);
        // 230 is two rooms of 100 and a margin of 10 on each side. The content is 320 high, so no
        // bar appears.
        ShowWithClientSize(map, 230, 400);
        map.SetEventInterface(&log);
    }
    QImage Shot() { return map.viewport()->grab().toImage(); }
    void Press(QPoint at) {
        // The move comes first, as with a real pointer, so the hover already belongs to the
        // pressed point.
        SendMouse(map.viewport(), QEvent::MouseMove, at);
        SendMouse(map.viewport(), QEvent::MouseButtonPress, at);
        SendMouse(map.viewport(), QEvent::MouseButtonRelease, at);
    }
};

// The area must lie inside the image. The test is a plain function pointer, so a lambda passed
// here cannot capture anything.
bool HasPixel(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    for (int y = area.y(); y < area.y() + area.height(); ++y)
        for (int x = area.x(); x < area.x() + area.width(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

} // namespace

TEST(BedMapLayout, RoomsPerRowFollowTheWidth) {
    struct Case {
        // The margins take 20 pixels and each room 100: 420 gives 400 / 100 = 4. A width of 119
        // leaves 99, less than one room, yet a row never holds fewer than one, even at width 10.
        int width;
        int perRow;
    } cases[] = {{230, 2}, {119, 1}, {10, 1}, {420, 4}, {1020, 10}};
    for (const Case& c : cases) {
        CRoomBedGridCtrl map;
        ShowWithClientSize(map, c.width, 300);
        EXPECT_EQ(map.GetRoomsPerRow(), c.perRow) << c.width;
    }
}

TEST_F(BedMap, HeightsOfRoomsRowsAndGroups) {
    EXPECT_EQ(map.GetGroupHeight(0), 27 + 69 + 91);
    EXPECT_EQ(map.GetGroupHeight(1), 27);
    // Top margin 5, group 0 with 27 + 69 + 91 = 187, the bare title 27, group 2 with 27 + 69 = 96
    // and bottom margin 5 make 320.
    EXPECT_EQ(map.ContentHeight(), 5 + 187 + 27 + 96 + 5);
    // Room 103 has only 3 beds but takes the full 91 of its row, because the 6-bed room beside it
    // sets the height.
    EXPECT_EQ(map.GetVisibleRoomRect(0, 2), QRect(10, 101, 100, 91));
    EXPECT_EQ(map.GetVisibleRoomRect(0, 3), QRect(110, 101, 100, 91));
    EXPECT_EQ(map.GetVisibleRoomRect(2, 0), QRect(10, 246, 100, 69));
    map.SetRoomBeds(0, 3, 2); // the row shrinks back to 69
    EXPECT_EQ(map.GetGroupHeight(0), 27 + 69 + 69);
}

TEST_F(BedMap, HitTestFindsHeadsBedsAndBlanks) {
    struct Case {
        const char* name;
        QPoint at;
        // The fields are group, room, bed and kind; -1 means none. Kind is 1 on a room's head, 2
        // on a bed and 0 anywhere else, even inside a room.
        Hit hit;
    } cases[] = {
        {"above the content", {50, 2}, {-1, -1, -1, 0}},
        {"group title", {50, 20}, {0, -1, -1, 0}},
        {"room head", {50, 40}, {0, 0, -1, 1}},
        {"below the head of a room without beds", {50, 80}, {0, 0, -1, 0}},
        {"the one bed fills the room", {150, 95}, {0, 1, 0, 2}},
        {"left margin is no room", {5, 80}, {0, -1, -1, 0}},
        {"right margin is no room", {225, 80}, {0, -1, -1, 0}},
        {"3 beds: first", {20, 140}, {0, 2, 0, 2}},
        {"3 beds: second", {70, 140}, {0, 2, 1, 2}},
        {"3 beds: third alone", {20, 170}, {0, 2, 2, 2}},
        {"3 beds: the blank cell", {70, 170}, {0, 2, -1, 0}},
        {"6 beds: last", {160, 175}, {0, 3, 5, 2}},
        {"group without rooms", {50, 200}, {1, -1, -1, 0}},
        {"title after an empty group", {50, 230}, {2, -1, -1, 0}},
        {"head in the last group", {50, 260}, {2, 0, -1, 1}},
        {"below the last group", {50, 390}, {-1, -1, -1, 0}},
    };
    // Beds are numbered along each row of two: in room 103 bed 2 starts the second row, and the
    // cell to its right belongs to the room but to no bed.
    for (const Case& c : cases) {
        const Hit hit = map.HitTest(c.at);
        EXPECT_EQ(hit.group, c.hit.group) << c.name;
        EXPECT_EQ(hit.room, c.hit.room) << c.name;
        EXPECT_EQ(hit.bed, c.hit.bed) << c.name;
        EXPECT_EQ(hit.kind, c.hit.kind) << c.name;
    }
}

TEST_F(BedMap, PressesSelectAndReportEveryTime) {
    struct Step {
        QPoint at;
        const char* event;
        // A blank press still selects as much as was hit: the empty cell of room 103 selects group
        // 0 and room 2, the title only the group, and a point below the content clears all three.
        int group, room, bed;
    } steps[] = {
        {{50, 40}, "room 0 0", 0, 0, -1},  {{150, 95}, "bed 0 1 0", 0, 1, 0},
        {{150, 95}, "bed 0 1 0", 0, 1, 0}, {{70, 170}, "blank", 0, 2, -1},
        {{50, 20}, "blank", 0, -1, -1},    {{5, 80}, "blank", 0, -1, -1},
        {{50, 390}, "blank", -1, -1, -1},
    };
    // The steps share one map, so each must also replace what the step before selected. The third
    // repeats the second to show that an unchanged selection is reported again.
    for (const Step& s : steps) {
        log.events.clear();
        Press(s.at);
        EXPECT_EQ(log.events, QStringList{QString::fromLatin1(s.event)}) << s.event;
        EXPECT_EQ(map.GetCurrSelectGroup(), s.group) << s.event;
        EXPECT_EQ(map.GetCurrSelectRoom(), s.room) << s.event;
        EXPECT_EQ(map.GetCurrSelectBed(), s.bed) << s.event;
    }
}

TEST_F(BedMap, BedsKeepTextsAndDataAndNumbersOutsideReadEmpty) {
    map.SetBedName(0, 2, 1, QStringLiteral("张三"));
    map.SetBedData(0, 2, 2, 77);
    EXPECT_EQ(map.GetBedName(0, 2, 1), QStringLiteral("张三"));
    EXPECT_EQ(map.GetBedData(0, 2, 2), 77u);
    EXPECT_EQ(map.GetBedData(0, 2, 0), 0u);
    EXPECT_TRUE(map.IsBedEmpty(0, 2, 0));
    map.SetRoomAllBedsNull(0, 2);
    EXPECT_TRUE(map.IsBedEmpty(0, 2, 1));
    // Emptying the beds clears their contents but keeps their number.
    EXPECT_EQ(map.GetRoomBedCount(0, 2), 3);
    // Numbers that do not exist.
    map.SetBedName(0, 2, 3, QStringLiteral("x"));
    // Writes to numbers that do not exist are ignored; the reads below answer -1 for an id and 0
    // for data or a count.
    map.SetBedName(9, 0, 0, QStringLiteral("x"));
    map.SetRoomBeds(0, 9, 4);
    EXPECT_EQ(map.AddRoom(7, QStringLiteral("x"), 2), -1);
    EXPECT_EQ(map.GetRoomID(0, -1), -1);
    EXPECT_EQ(map.GetBedData(3, 0, 0), 0u);
    EXPECT_EQ(map.GetGroupRoomCount(5), 0);
    map.SetRoomID(0, 1, 1002);
    EXPECT_EQ(map.GetRoomID(0, 1), 1002);
}

TEST_F(BedMap, RenderedMapShowsFramesHighlightsAndBedTexts) {
    Press({150, 95});                                       // select the one bed of room 102
    // Moving away takes the hover off the selected bed, so the selection colours can be read
    // there, while the hover colours show on another room.
    SendMouse(map.viewport(), QEvent::MouseMove, {50, 40}); // hover the head of room 101
    map.SetBedName(0, 2, 0, QStringLiteral("李四"));
    const QImage shot = Shot();
    auto colour = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
    EXPECT_EQ(colour(2, 2), QColor(Qt::white));
    EXPECT_EQ(colour(10, 80), ToQColor(CRoomBedGridCtrl::kFrameColour));     // room 101 left edge
    // The rule lies 25 pixels below the top of the room: 101 + 25 = 126.
    EXPECT_EQ(colour(60, 126), ToQColor(CRoomBedGridCtrl::kHeadRuleColour)); // room 103
    // Head of 101 hovered: fill inside, border on its edge.
    EXPECT_EQ(colour(14, 36), ToQColor(CRoomBedGridCtrl::kHoverFill));
    EXPECT_EQ(colour(10, 45), ToQColor(CRoomBedGridCtrl::kHoverBorder));
    // The selected bed of 102 fills everything below the head.
    EXPECT_EQ(colour(115, 62), ToQColor(CRoomBedGridCtrl::kSelectFill));
    // The bed starts under the head at 32 + 25 = 57 and reaches the room's right edge at 110 + 100
    // - 1 = 209, so both points are on its border.
    EXPECT_EQ(colour(150, 57), ToQColor(CRoomBedGridCtrl::kSelectBorder));
    EXPECT_EQ(colour(209, 80), ToQColor(CRoomBedGridCtrl::kSelectBorder));
    // Beds of 103: the named one shows dark text, the empty ones grey "空床n".
    auto grey = [](QRgb p) {
        // Equal channels from 150 to 254 count as grey; the upper limit leaves out the white
        // background.
        return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 150 && qRed(p) < 255;
    };
    auto dark = [](QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; };
    EXPECT_TRUE(HasPixel(shot, QRect(12, 128, 46, 30), dark));
    EXPECT_TRUE(HasPixel(shot, QRect(62, 128, 46, 30), grey));
    // Smoothed dark text may have grey edges too, so the absence of dark pixels is what marks a
    // bed as empty.
    EXPECT_FALSE(HasPixel(shot, QRect(62, 128, 46, 30), dark));
    // Nothing is drawn right of the rooms.
    EXPECT_FALSE(HasPixel(shot, QRect(212, 0, 18, 400), [](QRgb p) { return p != 0xFFFFFFFFu; }));
}

TEST_F(BedMap, ClearingRemovesEverythingAndAnyPressIsBlank) {
    map.ClearAllGroups();
    EXPECT_EQ(map.GetGroupCount(), 0);
    log.events.clear();
    Press({50, 40});
    EXPECT_EQ(log.events, QStringList{"blank"});
    // The client area is searched whole: no frame, highlight or text of the removed groups may
    // remain.
    EXPECT_FALSE(HasPixel(Shot(), QRect(0, 0, 230, 400), [](QRgb p) { return p != 0xFFFFFFFFu; }));
}

TEST(BedMapScroll, BarFollowsTheContentAndScrollsByLinesAndPages) {
    CRoomBedGridCtrl map;
    map.AddGroup(QStringLiteral("楼"));
    // 20 rooms in rows of two make 10 rows, so the content is 5 + 27 + 690 + 5 = 727 high in a
    // view of 200.
    for (int i = 0; i < 20; ++i)
        map.AddRoom(0, QString::number(i), 2);
    ShowWithClientSize(map, 230, 200);
    ASSERT_TRUE(map.HasScrollBarStyle());
    struct Step {
        unsigned code;
        unsigned pos;
        // The steps build on each other: a line is 20 and a page 100, so 20 + 100 = 120. Line up
        // from 5 stops at 0, and tracking to 9999 stops at 727 - 200 = 527.
        int expected;
    } steps[] = {
        {CMapScrollArea::SB_LINEDOWN, 0, 20},
        {CMapScrollArea::SB_PAGEDOWN, 0, 120},
        {CMapScrollArea::SB_THUMBTRACK, 5, 5},
        {CMapScrollArea::SB_LINEUP, 0, 0},
        {CMapScrollArea::SB_PAGEUP, 0, 0},
        {CMapScrollArea::SB_ENDSCROLL, 0, 0},
        {CMapScrollArea::SB_THUMBTRACK, 9999, map.ContentHeight() - 200},
    };
    for (const Step& s : steps) {
        map.OnVScroll(s.code, s.pos);
        EXPECT_EQ(map.GetTopVisiblePos(), s.expected) << s.code;
    }
    // With 40 scrolled away, y = 10 in the view is y = 50 in the content, inside the head that
    // runs from 32 to 57.
    map.SetTopVisiblePos(40);
    EXPECT_EQ(map.HitTest({50, 10}).room, 0); // room 0's head now stands at 32 - 40
    map.ClearAllGroups();
    map.resize(map.size() + QSize(1, 0)); // the next resize hides the bar of the empty map
    QApplication::processEvents();
    EXPECT_FALSE(map.HasScrollBarStyle());
    // With nothing to scroll the highest position is 0, so a request for 30 is cut back to it.
    map.SetTopVisiblePos(30);
    EXPECT_EQ(map.GetTopVisiblePos(), 0);
}
