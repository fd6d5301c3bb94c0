/*
 * Drives an edit box with a built-in button through synthetic mouse events and checks its
 * geometry, click reporting and painted colours. The fixture places the edit in a shown dialog and
 * creates the button, and its helpers give one point on the button, one on the text, and the
 * colour of a pixel. Clicks arrive through the event queue, so a test has to process events before
 * it counts them.
 */
#include "foundation/domainctrl/ButtonEdit.h"

#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ButtonEditFixture : testing::Test {
    QWidget dialog;
    // Declared after the dialog and so destroyed before it; otherwise the dialog would delete a
    // child that is a member and not on the heap.
    CButtonEdit edit{&dialog};
    int cx = 0;
    void SetUp() override {
        dialog.resize(300, 100);
        edit.setGeometry(10, 10, 160, 24);
        edit.SetDlgCtrlID(1042);
        edit.CreateButton();
        dialog.show();
        // The button's size depends on the style, so the expected width is read from the same
        // style instead of being a fixed number.
        cx = edit.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &edit);
    }
    QPoint ButtonCentre() const {
        const auto r = edit.ButtonRect();
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    QPoint TextPoint() const { return QPoint(10, 12); }
    // Grabbing renders the widget afresh, so the colour shows the present state without waiting
    // for a paint event.
    QColor PixelAt(int x, int y) { return edit.grab().toImage().pixelColor(x, y); }
};

} // namespace

TEST(ButtonEditBefore, HasNoButtonUntilCreateButton) {
    CButtonEdit edit;
    edit.resize(120, 22);
    EXPECT_EQ(edit.ButtonRect().Width(), 0);
    EXPECT_EQ(edit.textMargins().right(), 0);
}

TEST_F(ButtonEditFixture, ButtonIsScrollBarWideLessOnePixelInsetTwoFromTopRightBottom) {
    // The button already exists here, so each resize must move it. With a scroll bar extent of 16,
    // say, a width of 160 puts the button from 143 to 158.
    for (QSize size : {QSize(160, 24), QSize(240, 30), QSize(90, 20)}) {
        edit.resize(size);
        const auto r = edit.ButtonRect();
        EXPECT_EQ(r.Width(), cx - 1) << size.width();
        EXPECT_EQ(r.right, size.width() - 2);
        EXPECT_EQ(r.top, 2);
        EXPECT_EQ(r.bottom, size.height() - 2);
        // The text area gives up the strip, so typed text never runs under the button.
        EXPECT_EQ(edit.textMargins().right(), cx - 1);
    }
}

TEST_F(ButtonEditFixture, ClickOnButtonIsPostedWithTheControlId) {
    QSignalSpy clicked(&edit, &CButtonEdit::ButtonClicked);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, ButtonCentre());
    EXPECT_EQ(clicked.count(), 0) << "reported from the event loop, not inside the release";
    QCoreApplication::processEvents();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1042);
}

TEST_F(ButtonEditFixture, ReleaseOffTheButtonCancelsAndMovingBackOnClicks) {
    QSignalSpy clicked(&edit, &CButtonEdit::ButtonClicked);
    QTest::mousePress(&edit, Qt::LeftButton, {}, ButtonCentre());
    EXPECT_TRUE(edit.IsButtonPressed());
    QTest::mouseMove(&edit, TextPoint());
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, TextPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(edit.IsButtonPressed());

    // The spy is not reset, so the count of 1 below comes from this second press alone.
    QTest::mousePress(&edit, Qt::LeftButton, {}, ButtonCentre());
    QTest::mouseMove(&edit, TextPoint());
    QTest::mouseMove(&edit, ButtonCentre());
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, ButtonCentre());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonEditFixture, ClickOnTextAreaIsNoButtonClickAndKeepsEditing) {
    QSignalSpy clicked(&edit, &CButtonEdit::ButtonClicked);
    edit.setText(QStringLiteral("abc"));
    QTest::mouseClick(&edit, Qt::LeftButton, {}, TextPoint());
    QTest::mouseDClick(&edit, Qt::LeftButton, {}, TextPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.count(), 0);
    // The double click selecting the word shows that mouse events on the text still reach the line
    // edit.
    EXPECT_EQ(edit.selectedText(), QStringLiteral("abc"));
}

TEST_F(ButtonEditFixture, ButtonIsPaintedInItsNormalHoverAndPressedColours) {
    const auto r = edit.ButtonRect();
    // The fill is sampled one pixel inside the corner and the frame at the corner itself.
    auto fill = [&] { return FromQColor(PixelAt(r.left + 1, r.top + 1)); };
    auto frame = [&] { return FromQColor(PixelAt(r.left, r.top)); };
    EXPECT_EQ(fill(), CButtonEdit::kNormalFill);
    EXPECT_EQ(frame(), CButtonEdit::kNormalFrame);

    QTest::mouseMove(&edit, ButtonCentre());
    EXPECT_TRUE(edit.IsButtonHover());
    EXPECT_EQ(fill(), CButtonEdit::kHoverFill);
    EXPECT_EQ(frame(), CButtonEdit::kActiveFrame);

    QTest::mousePress(&edit, Qt::LeftButton, {}, ButtonCentre());
    EXPECT_EQ(fill(), CButtonEdit::kPressedFill);
    EXPECT_EQ(frame(), CButtonEdit::kActiveFrame);
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, ButtonCentre());

    // The release leaves the pointer on the button, so the hover ends only with this move.
    QTest::mouseMove(&edit, TextPoint());
    EXPECT_FALSE(edit.IsButtonHover());
    EXPECT_EQ(fill(), CButtonEdit::kNormalFill);
}

TEST_F(ButtonEditFixture, ClickPostedBeforeTheEditIsDestroyedIsDropped) {
    auto* doomed = new CButtonEdit(&dialog);
    doomed->setGeometry(10, 40, 160, 24);
    doomed->CreateButton();
    doomed->show();
    int clicks = 0;
    QObject::connect(doomed, &CButtonEdit::ButtonClicked, &dialog, [&] { ++clicks; });
    const auto r = doomed->ButtonRect();
    QTest::mouseClick(doomed, Qt::LeftButton, {}, QPoint(r.left + 2, r.top + 2));
    // The click is still queued at this point; Qt discards events posted to an object that is
    // destroyed.
    delete doomed;
    // Without this run of the queue a count of zero would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
}
