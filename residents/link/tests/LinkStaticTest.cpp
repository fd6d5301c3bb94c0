#include "residents/link/LinkStatic.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the pixels of the label that are pure blue, as the link text is drawn.
int BluePixels(CLinkStatic& label, QRect* bounds = nullptr) {
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    int count = 0;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 255)) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
    if (bounds)
        *bounds = box;
    return count;
}

} // namespace

TEST(LinkStatic, DrawsItsCurrentTextUnderlinedInBlueAtTheTopLeft) {
    CLinkStatic label;
    label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    label.resize(300, 60);
    EXPECT_EQ(BluePixels(label), 0);
    label.setText(QStringLiteral("www.example.com"));
    QRect box;
    EXPECT_GT(BluePixels(label, &box), 0);
    EXPECT_LT(box.left(), 4);
    EXPECT_LT(box.bottom(), 30);
    EXPECT_TRUE(label.LinkFont().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    // A caller that changes the text sees the new text, wider, in the same style.
    QRect wider;
    label.setText(QStringLiteral("www.example.com/a/much/longer/address"));
    BluePixels(label, &wider);
    EXPECT_GT(wider.width(), box.width());
}

TEST(LinkStatic, ReportsClicksOnlyWithTheNotifyStyle) {
    CLinkStatic label;
    label.setText(QStringLiteral("mail@example.com"));
    label.resize(200, 20);
    QSignalSpy spy(&label, &CLinkStatic::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 0);
    label.SetNotify(true);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 1);
}
