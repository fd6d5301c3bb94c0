/*
 * Drives a popup list with simulated mouse input and checks its size, highlight, owner callbacks
 * and painted pixels. Every test starts from a visible dialog with a focused edit, plus a list
 * created for that dialog that reports into a log. Showing the list gives it the mouse capture, so
 * moves and presses outside its window still arrive there. A click then ends with the list hidden
 * and the capture given back.
 */
#include "foundation/domainctrl/PopListCtrl.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct EventLog : IZTPopListCtrl {
    QStringList events;
    void On_ZTPopListCtrl_SelItem(CZTPopListCtrl*, int nItem) override {
        events << QStringLiteral("sel %1").arg(nItem);
    }
    void On_ZTPopListCtrl_Hide(CZTPopListCtrl*) override { events << QStringLiteral("hide"); }
    void On_ZTPopListCtrl_CancelSel(CZTPopListCtrl*) override {
        events << QStringLiteral("cancel");
    }
};

struct PopList : testing::Test {
    QWidget dialog;
    QLineEdit edit{&dialog};
    CZTPopListCtrl list;
    EventLog log;
    void SetUp() override {
        dialog.setGeometry(100, 100, 400, 300);
        edit.setGeometry(10, 10, 200, 22);
        dialog.show();
        // hasFocus is true only in the active window, so without this the focus check after Show
        // could not pass.
        QApplication::setActiveWindow(&dialog);
        edit.setFocus();
        list.Create(200, 162, &dialog);
        list.SetInterface(&log);
    }
    void Fill(int lines) {
        for (int i = 0; i < lines; ++i)
            list.AddString(QStringLiteral("行 %1").arg(i));
    }
    // A point on line i, in the list's own coordinates (the border is one pixel).
    static QPoint OnLine(int i) { return QPoint(20, 1 + 16 * i + 8); }
};

} // namespace

TEST_F(PopList, ShownHeightIsSixteenPerLineWithinBoundsPlusBorder) {
    struct Case {
        int lines;
        int height;
    };
    // Lines count as at least one and the line area stops at 200: 0 lines give 16 + 2 = 18, 12
    // give 192 + 2 = 194, and 20 would need 320 but give 200 + 2 = 202.
    for (Case c : {Case{0, 18}, Case{1, 18}, Case{10, 162}, Case{12, 194}, Case{20, 202}}) {
        // Fill appends, so the lines of the previous case have to go first.
        list.ResetContent();
        Fill(c.lines);
        list.Show(300, 400, true);
        EXPECT_EQ(list.height(), c.height) << c.lines << " lines";
        EXPECT_EQ(list.width(), 200);
        list.hide();
    }
}

TEST_F(PopList, ShowAlignsLeftOrRightEdgeAndLeavesTheFocusInTheEdit) {
    Fill(3);
    list.Show(300, 400, true);
    EXPECT_EQ(list.geometry().topLeft(), QPoint(300, 400));
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_EQ(QWidget::mouseGrabber(), &list);
    list.hide();
    // With false the x value names the right edge: a list 200 wide asked for at 300 starts at 100.
    list.Show(300, 400, false);
    EXPECT_EQ(list.geometry().x() + list.width(), 300);
}

TEST_F(PopList, MovingTheMouseHighlightsTheLineUnderItAndOutsideClearsIt) {
    Fill(3);
    list.Show(300, 400, true);
    EXPECT_EQ(list.GetHitItem(), -1);
    QTest::mouseMove(&list, OnLine(2));
    EXPECT_EQ(list.GetHitItem(), 2);
    QTest::mouseMove(&list, QPoint(20, -3));
    EXPECT_EQ(list.GetHitItem(), -1);
    QTest::mouseMove(&list, OnLine(1));
    EXPECT_EQ(list.GetHitItem(), 1);
    QTest::mouseMove(&list, QPoint(-100, -100)); // over the dialog: reaches the list by capture
    EXPECT_EQ(list.GetHitItem(), -1);
}

TEST_F(PopList, ClicksReportInOrderAndAlwaysHide) {
    struct Case {
        const char* name;
        int lines;
        QPoint press, release;
        QStringList expected;
    };
    const QPoint outside(-40, -40);
    // An empty list still shows one line's height of client area.
    const QPoint inEmptyList = OnLine(0);
    // The log holds everything from the press to the release, so a selection must come before the
    // hide, and a cancelled click must add no second hide.
    for (const Case& c : {Case{"release over a line", 3, OnLine(1), OnLine(1), {"sel 1", "hide"}},
                          Case{"release over no line", 0, inEmptyList, inEmptyList, {"hide"}},
                          Case{"press outside", 3, outside, outside, {"cancel", "hide"}}}) {
        log.events.clear();
        list.ResetContent();
        Fill(c.lines);
        list.Show(300, 400, true);
        QTest::mouseMove(&list, c.press);
        QTest::mousePress(&list, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(&list, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(log.events, c.expected) << c.name;
        EXPECT_FALSE(list.isVisible()) << c.name;
        // A capture that outlived the list would keep sending the program's mouse input to a
        // hidden window.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.name;
    }
}

TEST_F(PopList, PressOverAnotherWindowOfTheProgramReachesOnlyTheList) {
    Fill(2);
    list.Show(300, 400, true);
    int editPresses = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                ++*n;
            // Returning false lets the press go on to the edit, so the filter counts without
            // changing what happens.
            return false;
        }
    } counter(&editPresses);
    edit.installEventFilter(&counter);
    // Through the dialog's window, as the platform delivers it, so the capture can take it.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, edit.geometry().center());
    EXPECT_EQ(editPresses, 0);
    EXPECT_EQ(log.events, (QStringList{"cancel", "hide"}));
}

TEST_F(PopList, OwnerValuesAndLineDataStayWithTheirLines) {
    Fill(3);
    list.SetItemData(2, 77);
    list.SetData(9);
    EXPECT_EQ(list.GetItemData(2), 77u);
    EXPECT_EQ(list.GetItemData(0), 0u);
    EXPECT_EQ(list.GetItemText(1), QStringLiteral("行 1"));
    EXPECT_EQ(list.GetData(), 9u);
    list.SetHitItem(1);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHitItem(), -1);
    // SetInterface hands back the previous interface, which also shows that ResetContent left it
    // in place.
    EXPECT_EQ(list.SetInterface(nullptr), &log);
}

TEST_F(PopList, HighlightedLineIsPaintedInTheHighlightColours) {
    Fill(3);
    list.Show(300, 400, true);
    list.SetHitItem(1);
    const QImage image = list.grab().toImage();
    const int bandTop = 1 + 16;
    EXPECT_EQ(FromQColor(image.pixelColor(1, bandTop)), CZTPopListCtrl::kHitFrame);
    EXPECT_EQ(FromQColor(image.pixelColor(150, bandTop + 2)), CZTPopListCtrl::kHitFill);
    EXPECT_EQ(FromQColor(image.pixelColor(150, 1 + 2)), RGB(255, 255, 255));
    list.hide();
}
