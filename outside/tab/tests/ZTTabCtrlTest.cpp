/*
 * Checks the tab strip through simulated mouse, wheel and key events and through its public index
 * and geometry calls. Two fixtures share one kind of callback recorder: a small strip whose three
 * tabs all fit, and a strip of twenty tabs in a window with a focusable control, where scrolling
 * is needed. Recorded pairs of new and previous index are compared with the strip's state, so some
 * tests clear the record after their own preparation.
 */
#include "outside/tab/ZTTabCtrl.h"
#include "platform/DialogUnits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <set>

namespace {

// Logs the callbacks in order, selection changes as (new, previous). A close request is logged
// even when allowClose then refuses it, so a test can count the asking apart from the removing.
struct Recorder : IZTTabCtrl {
    std::vector<std::pair<int, int>> changes;
    std::vector<int> closes;
    bool allowClose = true;
    void On_ZTTabCtrl_Selchange(CZTTabCtrl*, int nNew, int nOld) override {
        changes.emplace_back(nNew, nOld);
    }
    bool On_ZTTabCtrl_CloseItem(CZTTabCtrl*, int nItem) override {
        closes.push_back(nItem);
        return allowClose;
    }
};

// Tab 0 has no close button, and nothing is selected after setup, so a first selection reports -1
// as previous.
struct Tabs : testing::Test {
    CZTTabCtrl tabs;
    Recorder rec;
    void SetUp() override {
        tabs.resize(800, CZTTabCtrl::kHeight);
        tabs.SetInterface(&rec);
        tabs.ShowItemCloseButton(tabs.AddItem(QStringLiteral("导航主窗口")), false);
        tabs.AddItem(QStringLiteral("房间"));
        tabs.AddItem(QStringLiteral("楼宇"));
        for (int i = 0; i < 3; ++i)
            tabs.SetItemData(i, 100 + i);
    }
};

} // namespace

TEST_F(Tabs, AddItemReturnsIndexAndDataStaysWithItsTab) {
    EXPECT_EQ(tabs.GetItemCount(), 3);
    // Removing index 1 moves the third tab from 2 to 1, and its value 102 must move with it.
    EXPECT_TRUE(tabs.DeleteItem(1));
    EXPECT_EQ(tabs.GetItemData(1), 102u);
    EXPECT_EQ(tabs.GetItemText(1), QStringLiteral("楼宇"));
    EXPECT_EQ(tabs.GetItemData(7), 0u);
}

TEST_F(Tabs, SetCurSelReportsNewAndPreviousIndex) {
    tabs.SetCurSel(0);
    tabs.SetCurSel(2);
    ASSERT_EQ(rec.changes.size(), 2u);
    EXPECT_EQ(rec.changes[0], std::make_pair(0, -1));
    EXPECT_EQ(rec.changes[1], std::make_pair(2, 0));
}

TEST_F(Tabs, DeletingTheSelectedTabNeverReportsItAsPrevious) {
    tabs.SetCurSel(2);
    rec.changes.clear();
    tabs.DeleteItem(2);
    ASSERT_EQ(rec.changes.size(), 1u);
    // Index 2 no longer exists when the change is reported, so the previous index is -1 while the
    // left neighbour becomes current.
    EXPECT_EQ(rec.changes[0], std::make_pair(1, -1));
    EXPECT_EQ(tabs.GetCurSel(), 1);
}

TEST_F(Tabs, DeletingATabBeforeTheSelectedOneKeepsTheSelection) {
    tabs.SetCurSel(2);
    rec.changes.clear();
    tabs.DeleteItem(1);
    // The same tab stays selected; only its index drops from 2 to 1, which is no selection change
    // for the callback.
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_EQ(tabs.GetCurSel(), 1);
    tabs.SetCurSel(0);
    // A later change must name the shifted index 1 as previous; a stale 2 would show up here.
    EXPECT_EQ(rec.changes.back(), std::make_pair(0, 1));
}

TEST_F(Tabs, CloseButtonAsksTheCallbackAndRemovesOnlyWhenAllowed) {
    EXPECT_TRUE(tabs.CloseButtonRect(0).isNull()); // first tab has none
    // The point is taken once: a refused close leaves the layout as it was, so the second click
    // hits the same button.
    QPoint close = tabs.CloseButtonRect(1).center();
    rec.allowClose = false;
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, close);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    rec.allowClose = true;
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, close);
    EXPECT_EQ(rec.closes, (std::vector<int>{1, 1}));
    EXPECT_EQ(tabs.GetItemCount(), 2);
}

TEST_F(Tabs, ClickOnATabSelectsIt) {
    tabs.SetCurSel(0);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.ItemRect(2).topLeft() + QPoint(4, 6));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(rec.changes.back(), std::make_pair(2, 0));
}

namespace {

// The titles of twenty open pages, the navigation tab first.
const char16_t* const kTwentyTitles[] = {
    u"导航主窗口",         u"宿舍分区",       u"大楼",           u"房间",
    u"物品设定",           u"为房间分配物品", u"员工资料",       u"宿舍动态一览表",
    u"房间历史入住情况表", u"房间使用情况表", u"人员入住情况表", u"入住记录查询",
    u"迁出记录查询",       u"部门资料",       u"职位设置",       u"收费项目",
    u"生成收费凭证",       u"费用收取",       u"套账用户",       u"图层管理",
};

// The main window's default width: 568 dialog units of the application font.
int DefaultWindowWidth() {
    return platform::DluToPixelsX(568, platform::BaseUnitsOf(QApplication::font()));
}

// The window owns the strip and the line edit as child widgets and deletes them, so the fixture
// holds plain pointers and never frees them.
struct TwentyTabs : testing::Test {
    QWidget window;
    CZTTabCtrl* tabs = new CZTTabCtrl(&window);
    QLineEdit* page = new QLineEdit(&window); // stands for the focused control of a page
    Recorder rec;
    void SetUp() override {
        window.resize(DefaultWindowWidth(), 200);
        tabs->setGeometry(0, 0, DefaultWindowWidth(), CZTTabCtrl::kHeight);
        page->setGeometry(0, 40, 200, 24);
        tabs->SetInterface(&rec);
        tabs->EnableWindowKeys();
        for (const char16_t* title : kTwentyTitles)
            tabs->AddItem(QString::fromUtf16(title));
        tabs->ShowItemCloseButton(0, false);
        // Leaves one recorded change, (0, -1), which tests that count changes have to include.
        tabs->SetCurSel(0);
        window.show(); // a hidden widget gets its resize events only when shown
    }
    int Count() const { return tabs->GetItemCount(); }
    // Looks only at tabs that lie wholly in view: each must be hit at its centre. Cut-off and
    // hidden tabs are skipped, since their centres may lie outside the tab area.
    void ExpectOnlyVisibleTabsAreHit() {
        for (int i = 0; i < Count(); ++i) {
            if (tabs->IsItemVisible(i)) {
                EXPECT_EQ(tabs->HitTest(tabs->ItemRect(i).center()), i);
            }
        }
    }
};

} // namespace

TEST_F(TwentyTabs, DoNotFitAndShowScrollButtonsAtTheRightEnd) {
    ASSERT_TRUE(tabs->HasScrollButtons());
    EXPECT_FALSE(tabs->IsItemVisible(Count() - 1));
    const QRect area = tabs->TabArea();
    EXPECT_LE(area.width(), tabs->ScrollLeftRect().x());
    EXPECT_LT(tabs->ScrollLeftRect().x(), tabs->ScrollRightRect().x());
    EXPECT_EQ(tabs->ScrollRightRect().x() + tabs->ScrollRightRect().width(), tabs->width());
    // A tab past the buttons is not hit through them.
    EXPECT_EQ(tabs->HitTest(tabs->ScrollRightRect().center()), -1);
}

TEST_F(TwentyTabs, TheSelectedTabIsAlwaysScrolledIntoView) {
    // Forwards, backwards, and jumps from one end to the other.
    const int order[] = {19, 0, 10, 5, 18, 1, 19, 12, 0};
    for (int i = 0; i < Count(); ++i) {
        tabs->SetCurSel(i);
        EXPECT_TRUE(tabs->IsItemVisible(i)) << i;
    }
    for (int i = Count() - 1; i >= 0; --i) {
        tabs->SetCurSel(i);
        EXPECT_TRUE(tabs->IsItemVisible(i)) << i;
    }
    for (int i : order) {
        tabs->SetCurSel(i);
        EXPECT_TRUE(tabs->IsItemVisible(i)) << i;
        ExpectOnlyVisibleTabsAreHit();
    }
}

TEST_F(TwentyTabs, ScrollButtonsReachEveryTabAndStopAtTheEnds) {
    const QPoint left = tabs->ScrollLeftRect().center();
    const QPoint right = tabs->ScrollRightRect().center();
    std::set<int> seen;
    // Forty clicks exceed the nineteen steps that twenty tabs could ever need, so the last ones
    // press the button at the end of its range, where nothing may move.
    for (int clicks = 0; clicks < 2 * Count(); ++clicks) {
        for (int i = 0; i < Count(); ++i)
            if (tabs->IsItemVisible(i))
                seen.insert(i);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, right);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(Count()));
    EXPECT_TRUE(tabs->IsItemVisible(Count() - 1));
    EXPECT_FALSE(tabs->Scroll(1)); // already at the right end
    for (int clicks = 0; clicks < 2 * Count(); ++clicks)
        QTest::mouseClick(tabs, Qt::LeftButton, {}, left);
    EXPECT_EQ(tabs->GetFirstVisible(), 0);
    EXPECT_FALSE(tabs->Scroll(-1));
    // Scrolling only moves the view: the selection and its page stay.
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(rec.changes.size(), 1u);
}

TEST_F(TwentyTabs, WheelOverTheStripScrollsIt) {
    auto wheel = [&](int delta) {
        // The second QPoint is the angle delta, in which 120 is one notch of a common wheel;
        // negative values turn it towards the user and move the strip to later tabs.
        QWheelEvent event(QPointF(50, 10), tabs->mapToGlobal(QPointF(50, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabs, &event);
    };
    wheel(-120);
    EXPECT_EQ(tabs->GetFirstVisible(), 1);
    wheel(-60); // half a notch of a fine wheel does not move yet
    EXPECT_EQ(tabs->GetFirstVisible(), 1);
    // The two halves add up, -60 and -60 making -120, so the unused rotation has to be kept
    // between events.
    wheel(-60);
    EXPECT_EQ(tabs->GetFirstVisible(), 2);
    for (int i = 0; i < Count(); ++i)
        wheel(-120);
    EXPECT_TRUE(tabs->IsItemVisible(Count() - 1));
    for (int i = 0; i < Count(); ++i)
        wheel(120);
    EXPECT_EQ(tabs->GetFirstVisible(), 0);
}

TEST_F(TwentyTabs, CtrlTabAndCtrlShiftTabWalkTheTabsFromAnyControlAndWrap) {
    window.activateWindow();
    // Key shortcuts work only in the active window, so going on without activation would fail for
    // reasons unrelated to the strip.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    page->setFocus();
    for (int i = 1; i < Count(); ++i) {
        QTest::keyClick(page, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(tabs->GetCurSel(), i);
        EXPECT_TRUE(tabs->IsItemVisible(i));
    }
    QTest::keyClick(page, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_TRUE(tabs->IsItemVisible(0));
    // Qt reports Tab with Shift held as Key_Backtab, so the test sends that key instead of
    // Key_Tab.
    QTest::keyClick(page, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->GetCurSel(), Count() - 1);
    EXPECT_TRUE(tabs->IsItemVisible(Count() - 1));
    QTest::keyClick(page, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->GetCurSel(), Count() - 2);
}

TEST_F(TwentyTabs, ClosingAndWideningKeepTheCurrentTabInSightAndFillTheStrip) {
    tabs->SetCurSel(Count() - 1);
    const int first = tabs->GetFirstVisible();
    // With the first tab at 0 there would be nothing to pull back, and the later comparison could
    // not hold.
    ASSERT_GT(first, 0);
    // Closing tabs at the end pulls earlier tabs back into view rather than leaving a gap.
    for (int i = 0; i < 3; ++i)
        tabs->DeleteItem(Count() - 1);
    EXPECT_TRUE(tabs->IsItemVisible(tabs->GetCurSel()));
    EXPECT_LT(tabs->GetFirstVisible(), first);
    // A narrower window keeps the current tab visible; a wide one shows every tab again.
    tabs->resize(tabs->width() / 2, CZTTabCtrl::kHeight);
    EXPECT_TRUE(tabs->IsItemVisible(tabs->GetCurSel()));
    tabs->resize(5000, CZTTabCtrl::kHeight);
    EXPECT_FALSE(tabs->HasScrollButtons());
    // With all tabs fitting, the view must return to tab 0, or the earlier ones would stay hidden
    // left of the strip.
    EXPECT_EQ(tabs->GetFirstVisible(), 0);
    for (int i = 0; i < Count(); ++i)
        EXPECT_TRUE(tabs->IsItemVisible(i)) << i;
}

TEST_F(Tabs, FewTabsHaveNoScrollButtons) {
    EXPECT_FALSE(tabs.HasScrollButtons());
    EXPECT_TRUE(tabs.ScrollLeftRect().isNull());
    EXPECT_EQ(tabs.TabArea().width(), tabs.width());
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        EXPECT_TRUE(tabs.IsItemVisible(i));
}
