/*
 * Drives the door control and its item list with synthetic mouse events and compares the resulting
 * geometry, hover state, callbacks and painted pixels with fixed numbers. The Doors fixture shows
 * a control with three open doors, because the visibility of the work windows is part of what
 * Layout reports. The steps of a table run on one control in sequence, so a step starts from the
 * layout the previous one left. The list tests build their own control and need no fixture.
 */
#include "foundation/domainctrl/DoorCtrl.h"

#include "foundation/domainctrl/tests/MapTestSupport.h"

#include <gtest/gtest.h>

namespace {

QPixmap Filled(int w, int h, QColor colour) {
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

// Records the reported items in order, so a missing, extra or swapped report changes the vector.
struct ItemLog : IDoorListCtrl {
    std::vector<int> items;
    void On_DoorListCtrl_ClickItem(CDoorListCtrl*, int nItem) override { items.push_back(nItem); }
};

// Three open doors with work heights 100, 50 and 80.
struct Doors : testing::Test {
    CDoorCtrl doors;
    // Members are destroyed in reverse order, so these go before doors. A parent widget deletes
    // its remaining children, which would be wrong for widgets that live inside the fixture.
    QWidget works[3];
    void SetUp() override {
        doors.resize(200, 400);
        doors.SetBackImageLeft(Filled(4, 19, Qt::darkBlue));
        doors.SetBackImageCenter(Filled(1, 19, Qt::blue));
        doors.SetBackImageRight(Filled(4, 19, Qt::darkBlue));
        doors.SetOpenIcon(Filled(9, 9, Qt::green));
        doors.SetCloseIcon(Filled(9, 9, Qt::red));
        const int heights[3] = {100, 50, 80};
        for (int i = 0; i < 3; ++i) {
            works[i].resize(50, heights[i]);
            doors.AddItem(QStringLiteral("门%1").arg(i), &works[i]);
        }
        // A child widget counts as visible once its parent is shown; without this Layout would
        // give -1 even for open doors.
        doors.show();
        QApplication::processEvents();
    }
    // The move comes before the press, as with a real mouse, so the hover state is already up to
    // date when the button goes down.
    void Press(int y) {
        SendMouse(&doors, QEvent::MouseMove, {50, y});
        SendMouse(&doors, QEvent::MouseButtonPress, {50, y});
        SendMouse(&doors, QEvent::MouseButtonRelease, {50, y});
    }
    // Gives two numbers per door, bar top and window top, so one comparison covers the whole
    // stack.
    std::vector<int> Layout() {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i) {
            out.push_back(doors.BarTop(i));
            out.push_back(works[i].isVisible() ? works[i].y() : -1);
        }
        return out;
    }
};

} // namespace

// An open door takes 19 for its bar, its work height and 1 more; a closed one takes 20. With all
// open, door 1 starts at 2 + 19 + 100 + 1 = 122 and door 2 at 122 + 19 + 50 + 1 = 192. Closing
// door 0 lifts door 1 to 2 + 20 = 22.
TEST_F(Doors, BarsAndWorkWindowsFollowOpeningAndClosing) {
    EXPECT_EQ(works[0].geometry(), QRect(2, 21, 196, 100));
    struct Step {
        const char* name;
        int pressY;              // -1: no press
        std::vector<int> layout; // bar and window top of each door, -1 for a hidden window
    } steps[] = {
        {"all open", -1, {2, 21, 122, 141, 192, 211}},
        {"first closed", 5, {2, -1, 22, 41, 92, 111}},
        {"second closed too", 25, {2, -1, 22, -1, 42, 61}},
        {"press below every band", 300, {2, -1, 22, -1, 42, 61}},
        {"first opened again", 5, {2, 21, 122, -1, 142, 161}},
    };
    for (const Step& s : steps) {
        if (s.pressY >= 0)
            Press(s.pressY);
        EXPECT_EQ(Layout(), s.layout) << s.name;
    }
    EXPECT_EQ(doors.GetItemOpen(0), 1);
    EXPECT_EQ(doors.GetItemOpen(1), 0);
}

// Bands are 20 high and begin at 0, two pixels above the drawn bars: door 1's band is 120 to 139
// although its bar top is 122. Places over a work window belong to no door.
TEST_F(Doors, HoverBandsStartAtTheTop) {
    struct Case {
        int y;
        int door;
    } cases[] = {{0, 0}, {19, 0}, {20, -1}, {120, 1}, {139, 1}, {140, -1}, {190, 2}, {400, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(doors.DoorAt(c.y), c.door) << c.y;
    SendMouse(&doors, QEvent::MouseMove, {50, 125});
    EXPECT_EQ(doors.Hover(), 1);
}

TEST_F(Doors, WorkHeightChangesMoveNothingUntilADoorAboveTurns) {
    doors.SetItemWorkHeight(0, 60);
    EXPECT_EQ(doors.GetItemWorkHeight(0), 60);
    EXPECT_EQ(works[1].y(), 141);
    // The band now starts at 20 + 60 = 80, so 85 hits it, while the windows still stand where they
    // were.
    Press(85); // door 1's band follows door 0's new height; closing it moves door 2
    EXPECT_EQ(works[2].y(), 21 + 60 + 20 + 20);
    doors.resize(300, 400);
    // The window keeps a margin of 2 on both sides: 300 - 4 = 296.
    EXPECT_EQ(works[2].width(), 296);
    EXPECT_EQ(doors.GetItemWnd(7), nullptr);
    EXPECT_EQ(doors.GetItemWorkHeight(-1), 0);
}

TEST_F(Doors, PaintsFrameBarsAndIcons) {
    const QImage shot = doors.grab().toImage();
    // The last window ends at 211 + 80 = 291, so y = 300 shows the control's own frame and
    // background.
    EXPECT_EQ(QColor(shot.pixel(0, 300)), ToQColor(CDoorCtrl::kFrameColour));
    EXPECT_EQ(QColor(shot.pixel(100, 300)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(3, 10)), QColor(Qt::darkBlue));
    EXPECT_EQ(QColor(shot.pixel(8, 7)), QColor(Qt::green)); // open icon of door 0
}

TEST(DoorList, RowsHoverAndReleasesReportItems) {
    CDoorListCtrl list;
    list.resize(150, 100);
    for (const char* text : {"一", "二", "三"})
        list.AddItem(QString::fromUtf8(text));
    // Three rows of 19.
    EXPECT_EQ(list.GetAllItemsHeight(), 57);
    ItemLog log;
    EXPECT_EQ(list.SetInterface(&log), nullptr);
    struct Step {
        // Row 2 covers 38 to 56, so 38 is its first pixel and 57 the first one past the list. A
        // release reports the item without a preceding press; below the rows it reports nothing,
        // even outside the widget at 500.
        QEvent::Type type;
        int y;
        int hover;
    } steps[] = {
        {QEvent::MouseMove, 5, 0},
        {QEvent::MouseButtonRelease, 5, 0},
        {QEvent::MouseMove, 38, 2},
        {QEvent::MouseButtonRelease, 40, 2},
        {QEvent::MouseMove, 57, -1},
        {QEvent::MouseButtonRelease, 80, -1},
        {QEvent::MouseButtonRelease, 500, -1},
    };
    for (const Step& s : steps) {
        SendMouse(&list, s.type, {20, s.y});
        EXPECT_EQ(list.Hover(), s.hover) << s.y;
    }
    EXPECT_EQ(log.items, (std::vector<int>{0, 2}));
    SendMouse(&list, QEvent::MouseMove, {20, 5});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    EXPECT_EQ(list.Hover(), -1);
    list.SetItemData(1, 99);
    EXPECT_EQ(list.GetItemData(1), 99u);
    EXPECT_EQ(list.GetItemData(3), 0u);
}

TEST(DoorList, HoverRowIsFilledAndFramedFromOnePixelDown) {
    CDoorListCtrl list;
    list.resize(150, 100);
    list.AddItem(QStringLiteral("一"));
    list.AddItem(QStringLiteral("二"));
    // Row 1 begins at 19, but its border is expected at 20, one pixel lower.
    SendMouse(&list, QEvent::MouseMove, {20, 25});
    const QImage shot = list.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 20)), ToQColor(CDoorListCtrl::kHoverBorder));
    EXPECT_EQ(QColor(shot.pixel(5, 25)), ToQColor(CDoorListCtrl::kHoverFill));
    EXPECT_EQ(QColor(shot.pixel(5, 10)), QColor(Qt::white));
}
