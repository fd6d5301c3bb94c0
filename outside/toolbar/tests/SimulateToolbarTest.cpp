/*
 * Drives the toolbar with simulated mouse events and checks a grabbed picture of it. Each test
 * gets a fresh strip of four items, the third a separator, inside a parent that is never shown,
 * with a recorder as its callback.
 */
#include "outside/toolbar/SimulateToolbar.h"

#include "platform/ImageList.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ClickLog : IBSimulateToolbar {
    std::vector<unsigned> ids;
    BSimulateToolbar* from = nullptr;
    void On_SimulateToolbar_ClickItem(BSimulateToolbar* p, int, unsigned nID) override {
        from = p;
        ids.push_back(nID);
    }
};

struct Strip : testing::Test {
    QWidget parent;
    // Declared after parent so that it is destroyed first and leaves the parent's child list;
    // otherwise the parent would try to delete this member.
    BSimulateToolbar bar;
    ClickLog log;
    void SetUp() override {
        parent.resize(600, 200);
        bar.Create(&parent, 0, 0, 600, BSimulateToolbar::kHeight, 100);
        bar.SetInterface(&log);
        bar.AddItem(QStringLiteral("添加"), 1, 0, RGB(0, 0, 255));
        bar.AddItem(QStringLiteral("修改"), 2, 1, RGB(0, 0, 255));
        bar.AddSeparatorItem();
        bar.AddItem(QStringLiteral("关闭"), 6, 5, RGB(0, 0, 255));
    }
    QPoint Centre(int index) { return bar.ItemRect(index).center(); }
};

} // namespace

TEST_F(Strip, ItemsStandInOrderAddedAndSeparatorsAreNoTarget) {
    EXPECT_EQ(bar.GetDlgCtrlID(), 100);
    EXPECT_EQ(bar.GetItemCount(), 4);
    EXPECT_LT(bar.ItemRect(0).x(), bar.ItemRect(1).x());
    EXPECT_LT(bar.ItemRect(2).x(), bar.ItemRect(3).x());
    EXPECT_EQ(bar.HitTest(Centre(1)), 1);
    EXPECT_EQ(bar.HitTest(Centre(2)), -1);
}

TEST_F(Strip, ClickReportsItsIdToTheInterface) {
    QTest::mouseClick(&bar, Qt::LeftButton, {}, Centre(3));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, Centre(0));
    // The ids 6 and 1 belong to indices 3 and 0, so reporting the index instead would fail here.
    EXPECT_EQ(log.ids, (std::vector<unsigned>{6, 1}));
    EXPECT_EQ(log.from, &bar);
}

TEST_F(Strip, PressAndReleaseOnDifferentItemsIsNoClick) {
    QTest::mousePress(&bar, Qt::LeftButton, {}, Centre(0));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, Centre(1));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, Centre(1)); // release never pressed
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(Strip, SetInterfaceReturnsThePreviousOne) {
    ClickLog other;
    EXPECT_EQ(bar.SetInterface(&other), &log);
    EXPECT_EQ(bar.SetInterface(nullptr), &other);
}

TEST_F(Strip, PaintsBackColourAndItemImage) {
    CImageList images(32, 32);
    QPixmap red(32, 32);
    red.fill(Qt::red);
    images.Add(red);
    bar.SetImageList(&images);
    bar.SetBackColor(RGB(197, 219, 247));
    QImage shot = bar.grab().toImage();
    // Two pixels from the right edge lies beyond the last item, where only the back colour is
    // drawn.
    EXPECT_EQ(QColor(shot.pixel(bar.width() - 2, 25)), QColor(197, 219, 247));
    // Ten pixels below the item's top lies inside the image, which starts one pixel down and is 32
    // high.
    QPoint imagePixel(bar.ItemRect(0).x() + bar.ItemRect(0).width() / 2, bar.ItemRect(0).y() + 10);
    EXPECT_EQ(QColor(shot.pixel(imagePixel)), QColor(Qt::red));
}
