/*
 * Checks how a CPrintFont is filled from the GUI font, how its face name is limited and how its
 * height in tenths of a point becomes device pixels. The fixture pins the screen to 96 dpi and
 * puts the application font back after each test, since both are global state. The height test
 * needs neither and reads its result from a RecordingDevice.
 */
#include "controls/print/PrintFont.h"
#include "controls/print/PrintDrawContext.h"
#include "controls/print/ScreenDpi.h"
#include "controls/print/tests/RecordingDevice.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

using namespace VQPrint;

class PrintFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenDpiOverride(QSize(96, 96));
        saved = QApplication::font();
    }
    void TearDown() override {
        QApplication::setFont(saved);
        SetScreenDpiOverride(QSize());
    }
    QFont saved;
};

TEST_F(PrintFontTest, DefaultFontIsTheGuiFontInDecipointsAtTheScreenResolution) {
    QFont gui(QStringLiteral("WenQuanYi Micro Hei"));
    // At 96 dpi, 11 pixels are 11 * 720 / 96 = 82.5 tenths of a point.
    gui.setPixelSize(11); // a stock font of LOGFONT height -11
    QApplication::setFont(gui);
    CPrintFont font;
    // SetDefault leaves a width that is already set alone, while DefaultPrintFont starts from 0.
    font.lfWidth = 5;
    font.SetDefault();
    EXPECT_EQ(font.lfHeight, 82); // 82.5 truncated
    EXPECT_EQ(font.lfWidth, 5);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.FaceName(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(DefaultPrintFont().lfWidth, 0);
}

TEST_F(PrintFontTest, SizeSetterFillsAnEmptyFaceFirst) {
    CPrintFont font;
    font.SetFontNum(120);
    EXPECT_EQ(font.lfHeight, 120);
    EXPECT_TRUE(font.HasFaceName());
}

// The results fit a limit of 31 bytes in which 宋 takes two: 15 of them fill 30, and a sixteenth
// would need 32. A character that does not fit whole is dropped, not split.
TEST_F(PrintFontTest, FaceNamesLongerThanTheFontRecordAreCut) {
    const struct {
        QString name;
        QString kept;
    } cases[] = {
        {QString(40, QLatin1Char('a')), QString(31, QLatin1Char('a'))},
        {QString(20, QChar(0x5B8B)), QString(15, QChar(0x5B8B))},
        {QStringLiteral("宋体"), QStringLiteral("宋体")},
        {QString(30, QLatin1Char('b')) + QStringLiteral("宋"), QString(30, QLatin1Char('b'))},
    };
    for (const auto& c : cases) {
        CPrintFont font;
        font.SetFaceName(c.name);
        EXPECT_EQ(font.FaceName(), c.kept) << c.name.toStdString();
    }
}

TEST(PrintFontHeight, DecipointsBecomeCellHeightsInDevicePixels) {
    const struct {
        int dpi;
        double zoom;
        int pixels;
    } cases[] = {{96, 1.0, 12}, {600, 1.0, 75}, {96, 0.5, 6}, {1200, 1.0, 150}};
    for (const auto& c : cases) {
        printtest::RecordingDevice device(c.dpi, c.dpi);
        {
            CPrintDrawContext dc(&device, c.zoom);
            CPrintFont font = DefaultPrintFont();
            // At 600 dpi and zoom 1 this gives 90 * 600 / 720 = 75 pixels.
            font.lfHeight = 90;
            dc.SetFont(font);
        }
        EXPECT_EQ(device.font.lfHeight, c.pixels) << c.dpi << " dpi, zoom " << c.zoom;
    }
}
