#include "outside/tab/ZTTabCtrl.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(rec.changes[0], std::make_pair(1, -1));
    EXPECT_EQ(tabs.GetCurSel(), 1);
}

TEST_F(Tabs, DeletingATabBeforeTheSelectedOneKeepsTheSelection) {
    tabs.SetCurSel(2);
    rec.changes.clear();
    tabs.DeleteItem(1);
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_EQ(tabs.GetCurSel(), 1);
    tabs.SetCurSel(0);
    EXPECT_EQ(rec.changes.back(), std::make_pair(0, 1));
}

TEST_F(Tabs, CloseButtonAsksTheCallbackAndRemovesOnlyWhenAllowed) {
    EXPECT_TRUE(tabs.CloseButtonRect(0).isNull()); // first tab has none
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
