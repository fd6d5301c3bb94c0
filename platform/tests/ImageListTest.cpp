#include "platform/ImageList.h"

#include <gtest/gtest.h>

TEST(ImageList, CutsStripAndMakesKeyColourTransparent) {
    QImage strip(96, 32, QImage::Format_RGB32);
    strip.fill(Qt::black);
    strip.setPixel(40, 5, qRgb(255, 0, 0));
    CImageList list(32, 32);
    EXPECT_EQ(list.AddStrip(strip, RGB(0, 0, 0)), 0);
    ASSERT_EQ(list.GetImageCount(), 3);
    QImage second = list.Image(1).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(second.pixel(0, 0)), 0);
    EXPECT_EQ(second.pixel(8, 5), qRgb(255, 0, 0));
    EXPECT_TRUE(list.Image(3).isNull());
    EXPECT_TRUE(list.Image(-1).isNull());
}
