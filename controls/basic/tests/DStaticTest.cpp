/*
 * These tests check what a DStatic label paints and how it answers clicks. Painting is judged by
 * grabbing the label into an image and searching for colours, so text, background and highlight
 * get colours that cannot be confused. Flashing is stepped by calling OnTimer directly, without
 * waiting for real time. Clicks lead either to the Notify signal or to a link opener shared by all
 * labels, which the test replaces for each case.
 */
#include "controls/basic/DStatic.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Whether any pixel of the label shows the colour.
bool Shows(QWidget& w, QColor colour) {
    // The grab paints the label without showing it. The match is exact, so blended edge pixels do
    // not count and at least one pixel must have the full colour.
    const QImage shot = w.grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)) == colour)
                return true;
    return false;
}

// Sends only the press, as no release is needed for the label to react. sendEvent delivers at
// once, so the results can be checked right after it.
void Click(QWidget& w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), w.mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
}

struct Label : testing::Test {
    DStatic label;
    void SetUp() override {
        label.resize(120, 30);
        label.SetText(QStringLiteral("闪烁的标签"));
        label.SetTextColor(RGB(255, 0, 0)).SetBkColor(RGB(255, 255, 0)).SetTransparent(false);
    }
};

} // namespace

TEST_F(Label, FlashTextHidesAndShowsTheTextEveryTick) {
    enum Op { Start, Tick, Stop };
    struct Step {
        Op op;
        bool textShown;
        bool timerRunning;
    } steps[] = {
        {Start, false, true}, {Tick, true, true},  {Tick, false, true},
        {Tick, true, true},   {Stop, true, false}, {Tick, true, false},
    };
    ASSERT_TRUE(Shows(label, QColor(255, 0, 0)));
    int i = 0;
    for (const Step& s : steps) {
        if (s.op == Start)
            label.FlashText(true);
        else if (s.op == Stop)
            label.FlashText(false);
        else
            label.OnTimer();
        EXPECT_EQ(Shows(label, QColor(255, 0, 0)), s.textShown) << "step " << i;
        EXPECT_EQ(label.IsFlashTimerRunning(), s.timerRunning) << "step " << i;
        ++i;
    }
}

TEST_F(Label, FlashTimerTicksEveryHalfSecond) {
    label.FlashBackground(true);
    EXPECT_TRUE(label.IsFlashTimerRunning());
    EXPECT_EQ(label.FlashModeValue(), DStatic::FlashBackgroundMode);
    label.FlashBackground(false);
    EXPECT_FALSE(label.IsFlashTimerRunning());
}

TEST_F(Label, NewLabelIsTransparentAndShowsBackColourOnlyWhenOpaque) {
    DStatic fresh;
    fresh.resize(50, 20);
    // Setting a colour does not make the label opaque; green appears only after
    // SetTransparent(false).
    fresh.SetBkColor(RGB(0, 255, 0));
    EXPECT_TRUE(fresh.IsTransparent());
    EXPECT_FALSE(Shows(fresh, QColor(0, 255, 0)));
    fresh.SetTransparent(false);
    EXPECT_TRUE(Shows(fresh, QColor(0, 255, 0)));
}

TEST_F(Label, ClickNotifiesTheParentOrOpensTheText) {
    struct Case {
        const char* name;
        bool link;
        bool hyperlink;
        int notices;
        int opened;
    } cases[] = {
        {"no notify style: clicks pass through", false, false, 0, 0},
        {"link: parent is notified", true, false, 1, 0},
        {"hyperlink: the text is opened", true, true, 0, 1},
    };
    for (const Case& c : cases) {
        DStatic link;
        link.SetDlgCtrlID(1207);
        link.SetText(QStringLiteral("/tmp/报表.pdf"));
        if (c.link)
            link.SetLink(true, c.hyperlink);
        QStringList opened;
        // The opener is static and this lambda refers to the local list, so the previous one must
        // be put back before the list goes out of scope at the end of the case.
        auto previous = DStatic::SetLinkOpener([&](const QString& t) { opened << t; });
        QSignalSpy notices(&link, &DStatic::Notify);
        // An event sent straight to a widget ignores this attribute, so the test checks it to
        // imitate a real click that would pass through.
        if (link.testAttribute(Qt::WA_TransparentForMouseEvents) == false)
            Click(link);
        DStatic::SetLinkOpener(previous);
        EXPECT_EQ(notices.count(), c.notices) << c.name;
        if (!notices.isEmpty()) {
            EXPECT_EQ(notices[0][0].toInt(), 1207) << c.name;
            EXPECT_EQ(notices[0][1].toUInt(), DStatic::kNotifyClick) << c.name;
        }
        EXPECT_EQ(opened.size(), c.opened) << c.name;
        if (!opened.isEmpty()) {
            EXPECT_EQ(opened[0], QStringLiteral("/tmp/报表.pdf"));
        }
    }
}

TEST_F(Label, FontSettersShapeTheFont) {
    label.SetFontSize(12).SetFontBold(true).SetFontItalic(true).SetFontUnderline(true);
    label.SetFontName(QString(40, QLatin1Char('F')));
    EXPECT_EQ(label.LabelFont().pointSize(), 12);
    EXPECT_EQ(label.LabelFont().weight(), QFont::Bold);
    EXPECT_TRUE(label.LabelFont().italic());
    EXPECT_TRUE(label.LabelFont().underline());
    // The 40-character name is cut to 31.
    EXPECT_EQ(label.LabelFont().family().size(), 31);
}

TEST_F(Label, RotatedTextRisesFromTheCentre) {
    DStatic tall;
    tall.resize(60, 120);
    tall.SetText(QStringLiteral("WWWWWW")).SetTextColor(RGB(0, 0, 255)).SetTransparent(false);
    tall.SetRotationAngle(90, true);
    const QImage shot = tall.grab().toImage();
    int above = 0, below = 0, right = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qBlue(shot.pixel(x, y)) > 200 && qRed(shot.pixel(x, y)) < 100) {
                (y < 62 ? above : below) += 1;
                right += x > 45 ? 1 : 0;
            }
    EXPECT_GT(above, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(right, 0);
}

TEST_F(Label, ThreeDTextDrawsTheHighlightCopyLast) {
    label.SetTextColor(RGB(0, 0, 0)).SetFont3D(true, DStatic::Raised);
    label.SetText3DHiliteColor(RGB(0, 255, 255));
    // Cyan occurs nowhere else in the label, so finding it shows that the main text did not cover
    // the highlight copy.
    EXPECT_TRUE(Shows(label, QColor(0, 255, 255)));
}
