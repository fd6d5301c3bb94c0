/*
 * Exercises the drawer control, where one drawer's window is open at a time, and the icon list
 * used with it. Both fixtures hang a SelLog on their control, and the tests compare its (new, old)
 * pairs with the geometry or selection the control reports. Clicks are sent as a move followed by
 * a press. The list asks its host before a click changes the selection; a selection made by code
 * skips that question.
 */
#include "foundation/domainctrl/DrawerCtrl.h"

#include "foundation/domainctrl/tests/MapTestSupport.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>

namespace {

// Serves both controls, and the changed callbacks of both append to the same vector. The allow
// flag is the host's answer, changing counts how often it was asked.
struct SelLog : IDrawerCtrl, IDrawerListCtrl {
    std::vector<std::pair<int, int>> changes;
    int changing = 0;
    bool allow = true;
    void On_DrawerCtrl_SelChanged(CDrawerCtrl*, int n, int o) override {
        changes.emplace_back(n, o);
    }
    bool On_DrawerListCtrl_SelChanging(CDrawerListCtrl*, int, int) override {
        ++changing;
        return allow;
    }
    void On_DrawerListCtrl_SelChanged(CDrawerListCtrl*, int n, int o) override {
        changes.emplace_back(n, o);
    }
};

struct Drawers : testing::Test {
    CDrawerCtrl drawers;
    QWidget windows[3];
    SelLog log;
    void SetUp() override {
        drawers.resize(200, 300);
        // The log is attached before the first AddItem because that call already selects drawer 0
        // and raises a change.
        drawers.SetInterface(&log);
        for (int i = 0; i < 3; ++i)
            drawers.AddItem(QStringLiteral("抽屉%1").arg(i), &windows[i]);
        drawers.show();
        QApplication::processEvents();
    }
    std::vector<int> Bars() { return {drawers.BarTop(0), drawers.BarTop(1), drawers.BarTop(2)}; }
};

} // namespace

// Bars up to the selected one stack from the top, later ones from the bottom: 300 - 2 - 19 = 279
// and 279 - 20 = 259. The window fills the gap from 21 to 258, which is 237 high.
TEST_F(Drawers, FirstDrawerIsSelectedWhenAddedAndTheOthersStackBelow) {
    EXPECT_EQ(log.changes, (std::vector<std::pair<int, int>>{{0, -1}}));
    EXPECT_EQ(Bars(), (std::vector<int>{2, 259, 279}));
    EXPECT_EQ(windows[0].geometry(), QRect(2, 21, 196, 237));
    EXPECT_TRUE(windows[0].isVisible());
}

TEST_F(Drawers, ClickingABarSelectsItsDrawer) {
    struct Step {
        int y;
        int selected;
        std::vector<int> bars;
        QRect window;
        // Starts at 2 after the first click, since adding drawer 0 has already logged one change.
        size_t changes;
    } steps[] = {
        {285, 2, {2, 22, 42}, QRect(2, 61, 196, 237), 2},
        {285, 2, {2, 22, 42}, QRect(2, 61, 196, 237), 2}, // the window's middle: no bar
        {45, 2, {2, 22, 42}, QRect(2, 61, 196, 237), 2},  // the selected bar again
        {25, 1, {2, 22, 279}, QRect(2, 41, 196, 237), 3},
        {150, 1, {2, 22, 279}, QRect(2, 41, 196, 237), 3},
    };
    // The same y can mean different things as the bars move: 285 hits bar 2 at first, but after
    // that click bar 2 sits at 42 and 285 lies inside its window.
    for (const Step& s : steps) {
        SendMouse(&drawers, QEvent::MouseMove, {50, s.y});
        SendMouse(&drawers, QEvent::MouseButtonPress, {50, s.y});
        EXPECT_EQ(drawers.GetSelectItem(), s.selected) << s.y;
        EXPECT_EQ(Bars(), s.bars) << s.y;
        EXPECT_EQ(windows[s.selected].geometry(), s.window) << s.y;
        EXPECT_EQ(log.changes.size(), s.changes) << s.y;
    }
    EXPECT_FALSE(windows[2].isVisible());
    EXPECT_EQ(log.changes.back(), std::make_pair(1, 2));
}

TEST_F(Drawers, ResizeLeavesTheWindowUntilTheNextSelection) {
    drawers.resize(200, 400);
    EXPECT_EQ(windows[0].height(), 237);
    drawers.SetSelectItem(2);
    // The window runs from below its bar to 2 above the lower edge: 400 - 2 - 61 = 337, the value
    // of the expression here.
    EXPECT_EQ(windows[2].geometry(), QRect(2, 61, 196, 400 - 20 + 18 - 61));
    drawers.SetSelectItem(9); // no such drawer
    EXPECT_EQ(drawers.GetSelectItem(), 2);
    // Unlike 9, which leaves the selection alone, -1 closes the open drawer.
    drawers.SetSelectItem(-1);
    EXPECT_FALSE(windows[2].isVisible());
    EXPECT_EQ(drawers.GetItemData(5), 0u);
}

namespace {

struct DrawerList : testing::Test {
    CDrawerListCtrl list;
    CImageList images{16, 16};
    SelLog log;
    void SetUp() override {
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        // The first icon gets index 0, which the three items below refer to.
        images.Add(icon);
        list.SetImageList(&images);
        list.resize(150, 200);
        for (const char* text : {"甲", "乙", "丙"})
            list.AddItem(QString::fromUtf8(text), 0);
        list.SetInterface(&log);
    }
    void Press(int y) {
        SendMouse(&list, QEvent::MouseMove, {100, y});
        SendMouse(&list, QEvent::MouseButtonPress, {100, y});
    }
};

} // namespace

// Rows are 43 apart, with tops at 1, 44 and 87, so 50 is row 1, 100 is row 2 and 170 is past the
// end. The host is asked for the first click and for the refused one, hence 2.
TEST_F(DrawerList, ClickAsksTheHostWhichMayRefuse) {
    Press(50);
    EXPECT_EQ(list.GetSelectItem(), 1);
    Press(50); // again: nothing
    log.allow = false;
    Press(100);
    EXPECT_EQ(list.GetSelectItem(), 1);
    Press(170); // below the items
    EXPECT_EQ(log.changing, 2);
    EXPECT_EQ(log.changes, (std::vector<std::pair<int, int>>{{1, -1}}));
    list.SetSelectItem(-5); // the host selects without being asked
    EXPECT_EQ(list.GetSelectedItem(), -1);
    EXPECT_EQ(log.changes.back(), std::make_pair(-1, 1));
    EXPECT_EQ(log.changing, 2);
    // One past the last row; the selection is already empty here and has to stay so.
    list.SetSelectItem(3);
    EXPECT_EQ(list.GetSelectItem(), -1);
}

// The tint is laid over the finished row, icon and frame included. White in the selected row
// becomes 178 + 19 = 197 in red, and the red icon's empty green and blue channels become the bare
// offsets 35 and 60.
TEST_F(DrawerList, SelectedAndHoverRowsAreTintedOverTheIcon) {
    list.SetSelectItem(0);
    SendMouse(&list, QEvent::MouseMove, {100, 50});
    const QImage shot = list.grab().toImage();
    // Drops alpha so that pixels compare by colour.
    auto rgb = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(rgb(120, 5), qRgb(197, 213, 238) & 0xFFFFFFu);  // white inside the selected row
    EXPECT_EQ(rgb(120, 48), qRgb(226, 233, 253) & 0xFFFFFFu); // white inside the hover row
    EXPECT_EQ(rgb(120, 100), 0xFFFFFFu);
    // The red icon of row 2, untinted, and of row 0 darkened to 70 % and shifted.
    EXPECT_EQ(rgb(8, 87 + 14), qRgb(255, 0, 0) & 0xFFFFFFu);
    EXPECT_EQ(rgb(8, 1 + 14 + 8), qRgb(178 + 19, 35, 60) & 0xFFFFFFu);
    // The frame of the selected row under its tint.
    const QRgb frame = qRgb(49 * 7 / 10 + 19, 106 * 7 / 10 + 35, 197 * 7 / 10 + 60);
    EXPECT_EQ(rgb(120, 1), frame & 0xFFFFFFu);
}
