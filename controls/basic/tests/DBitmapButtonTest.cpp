#include "controls/basic/DBitmapButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

QPixmap Filled(int w, int h, QColor colour) {
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

struct Clicks : IDBitmapButton {
    std::vector<unsigned> ids;
    void On_BitmapButton_Click(unsigned nID) override { ids.push_back(nID); }
};

void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

} // namespace

TEST(BitmapButton, SizesItselfToBitmapAndCaption) {
    const QFontMetrics metrics(QApplication::font());
    const QString caption = QStringLiteral("打印(&P)");
    const int tw = metrics.horizontalAdvance(QStringLiteral("打印(P)")), th = metrics.height();
    struct Case {
        const char* name;
        int mode;
        bool bitmap;
        QSize expected;
    } cases[] = {
        {"bitmap with caption below", DBitmapButton::kTextBelow, true,
         QSize(std::max(tw + 6, 32 + 10), 3 + 3 + th + 32)},
        {"bitmap only", DBitmapButton::kTextNone, true, QSize(42, 38)},
        {"caption only", DBitmapButton::kTextBelow, false, QSize(tw + 6, th + 6)},
    };
    for (const Case& c : cases) {
        QWidget parent;
        DBitmapButton button;
        button.Create(caption, &parent, QRect(7, 9, 10, 10), 1);
        button.SetTextShow(c.mode);
        if (c.bitmap)
            button.SetBitmap(Filled(32, 32, Qt::red), QPixmap(), QPixmap());
        EXPECT_EQ(button.size(), c.expected) << c.name;
        EXPECT_EQ(button.pos(), QPoint(7, 9)) << c.name;
    }
}

TEST(BitmapButton, FixedSizeHoldsUntilAutoSizeReturns) {
    DBitmapButton button;
    button.SetWindowRect(QSize(80, 20));
    button.SetBitmap(Filled(32, 32, Qt::red), QPixmap(), QPixmap());
    button.SetWindowText(QStringLiteral("一个很长的按钮标题"));
    EXPECT_EQ(button.size(), QSize(80, 20));
    button.SetAutoSize(true);
    EXPECT_EQ(button.size(), button.ContentSize());
}

TEST(BitmapButton, AmpersandMarksAreFiltered) {
    struct Case {
        const char* raw;
        const char* shown;
    } cases[] = {{"&Open", "Open"}, {"A&&B", "A&B"}, {"End&", "End"}, {"", ""}, {"a&b&c", "abc"}};
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.raw);
        DBitmapButton::StringFiltrate(text);
        EXPECT_EQ(text, QString::fromUtf8(c.shown)) << c.raw;
    }
}

TEST(BitmapButton, ClickNeedsPressAndReleaseOverTheButton) {
    enum Step { Press, Release, MoveIn, MoveOut };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t clicks;
    } cases[] = {
        {"press and release", {MoveIn, Press, Release}, 1},
        {"press, move off, release", {MoveIn, Press, MoveOut, Release}, 0},
        {"press, off and back, release", {MoveIn, Press, MoveOut, MoveIn, Release}, 1},
        {"release that was never pressed", {MoveIn, Release}, 0},
        {"release without any move", {Release}, 0},
        {"two clicks", {Press, Release, Press, Release}, 2},
    };
    for (const Case& c : cases) {
        DBitmapButton button;
        button.SetDlgCtrlID(42);
        button.SetWindowRect(QSize(40, 30));
        Clicks log;
        button.SetInterface(&log);
        bool down = false;
        for (Step s : c.steps) {
            const QPoint in(10, 10), out(100, 100);
            switch (s) {
            case Press:
                down = true;
                Send(button, QEvent::MouseButtonPress, in, Qt::LeftButton);
                break;
            case Release:
                down = false;
                Send(button, QEvent::MouseButtonRelease, in, Qt::NoButton);
                break;
            case MoveIn:
                Send(button, QEvent::MouseMove, in, down ? Qt::LeftButton : Qt::NoButton);
                break;
            case MoveOut:
                Send(button, QEvent::MouseMove, out, down ? Qt::LeftButton : Qt::NoButton);
                break;
            }
        }
        EXPECT_EQ(log.ids.size(), c.clicks) << c.name;
        for (unsigned id : log.ids)
            EXPECT_EQ(id, 42u) << c.name;
    }
}

TEST(BitmapButton, MaskKeepsBackColourWhereItIsBlack) {
    DBitmapButton button;
    button.SetTextShow(DBitmapButton::kTextNone);
    // Left half of the mask black (background shows), right half white (image shows); the
    // image is white where it is transparent.
    QImage mask(32, 32, QImage::Format_RGB32), image(32, 32, QImage::Format_RGB32);
    mask.fill(Qt::white);
    image.fill(Qt::red);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            mask.setPixel(x, y, qRgb(0, 0, 0));
            image.setPixel(x, y, qRgb(255, 255, 255));
        }
    button.SetBitmap(QPixmap::fromImage(image), QPixmap::fromImage(mask), QPixmap(), QPixmap(),
                     RGB(0, 0, 255));
    const QImage shot = button.grab().toImage();
    const QPoint at = button.BitmapPos();
    EXPECT_EQ(QColor(shot.pixel(at + QPoint(4, 10))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shot.pixel(at + QPoint(24, 10))), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(0, 0, 255));
}

TEST(BitmapButton, DisabledShowsDisabledBitmapAndIgnoresHover) {
    QWidget parent;
    DBitmapButton button;
    button.Create(QString(), &parent, QRect(0, 0, 10, 10), 3);
    button.SetTextShow(DBitmapButton::kTextNone);
    button.SetBitmap(Filled(32, 32, Qt::red), Filled(32, 32, Qt::gray), Filled(32, 32, Qt::green));
    Send(button, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    const QPoint at = button.BitmapPos() + QPoint(10, 10);
    // Hover shifts the hover bitmap one pixel up and left: sample well inside it.
    EXPECT_EQ(QColor(button.grab().toImage().pixel(at)), QColor(Qt::green));
    button.setEnabled(false);
    EXPECT_FALSE(button.IsMouseOver());
    EXPECT_EQ(QColor(button.grab().toImage().pixel(at)), QColor(Qt::gray));
}

TEST(BitmapButton, UpdateNormalBitmapGivesBackThePreviousOne) {
    DBitmapButton button;
    button.SetBitmap(Filled(8, 8, Qt::red), QPixmap(), QPixmap());
    const QPixmap previous = button.UpdateNormalBitmap(Filled(8, 8, Qt::blue));
    EXPECT_EQ(QColor(previous.toImage().pixel(0, 0)), QColor(Qt::red));
}
