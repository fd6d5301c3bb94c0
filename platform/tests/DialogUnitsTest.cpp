#include "platform/DialogUnits.h"
#include "platform/ControlIds.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(DialogUnits, ScaleByQuarterWidthAndEighthHeight) {
    platform::DialogBaseUnits units{6, 16};
    EXPECT_EQ(platform::DluToPixelsX(4, units), 6);
    EXPECT_EQ(platform::DluToPixelsY(8, units), 16);
    EXPECT_EQ(platform::DluRect(2, 4, 10, 12, units), QRect(3, 8, 15, 24));
    platform::DialogBaseUnits real = platform::BaseUnitsOf(QFont("WenQuanYi Micro Hei", 9));
    EXPECT_GT(real.cx, 0);
    EXPECT_GT(real.cy, real.cx);
}

TEST(ControlIds, FindsWidgetsByIdAndForgetsDeletedOnes) {
    platform::ControlIds ids;
    auto* edit = new QLineEdit;
    ids.Bind(1001, edit);
    EXPECT_EQ(ids.Get(1001), edit);
    EXPECT_EQ(ids.IdOf(edit), 1001);
    EXPECT_EQ(ids.Get(1002), nullptr);
    delete edit;
    EXPECT_EQ(ids.Get(1001), nullptr);
}
