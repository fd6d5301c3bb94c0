/*
 * Checks the drawing context against a recording device that counts pens and fonts and keeps the
 * lines and texts it receives. With the device's default resolution the expected pixels equal the
 * micrometres passed in, so the line figures can be read directly. Tests that look at what the
 * destructor does, or leaves undone, close the context's scope before their last checks.
 */
#include "controls/print/PrintDrawContext.h"
#include "controls/print/tests/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace VQPrint;
using printtest::Line;
using printtest::RecordingDevice;

TEST(DrawContext, RepeatedPenAndFontRequestsCreateOneObjectEach) {
    RecordingDevice device;
    {
        CPrintDrawContext dc(&device, 1.0);
        dc.SetPen(100, 1, 0);
        dc.SetPen(100, 1, 0);
        CPrintFont font = DefaultPrintFont();
        dc.SetFont(font);
        dc.SetFont(font);
        EXPECT_EQ(device.pensCreated, 1);
        EXPECT_EQ(device.fontsCreated, 1);
        dc.SetPen(100, 0, 0); // another resolution flag is another request
        EXPECT_EQ(device.pensCreated, 2);
    }
    // The device gets its own pen and font back.
    EXPECT_EQ(device.pensRestored, 2);
    EXPECT_EQ(device.fontsRestored, 1);
}

// The face name is compared byte by byte, so the second request is not taken as a repeat.
TEST(DrawContext, FaceNamesDifferingInCaseAreDifferentFonts) {
    RecordingDevice device;
    CPrintDrawContext dc(&device, 1.0);
    CPrintFont a = DefaultPrintFont();
    a.SetFaceName(QStringLiteral("Arial"));
    CPrintFont b = a;
    b.SetFaceName(QStringLiteral("arial"));
    dc.SetFont(a);
    dc.SetFont(b);
    EXPECT_EQ(device.fontsCreated, 2);
}

// The two resolutions differ so that a mixed-up axis shows: 1000 micrometres are 23.6 pixels at
// 600 dpi and 3.8 at 96, rounded to 24 and 4.
TEST(DrawContext, PenWidthsUseTheResolutionAcrossTheRule) {
    RecordingDevice device(96, 600);
    CPrintDrawContext dc(&device, 1.0);
    dc.SetPen(1000, 1, 0); // horizontal rule: thickness runs vertically
    EXPECT_EQ(device.penWidth, 24);
    dc.SetPen(1000, 0, 0);
    EXPECT_EQ(device.penWidth, 4);
}

TEST(DrawContext, SegmentsWithOnePenBecomeOneLine) {
    RecordingDevice device;
    {
        CPrintDrawContext dc(&device, 1.0);
        dc.BeginHorzLine(0, 500);
        for (int x : {1000, 2000, 3000}) {
            // The first call finds a rule of no length and draws nothing; the later ones repeat
            // the same pen and return at once.
            dc.SetPen(10, 1, 0);
            dc.ExtendHorzLine(x);
        }
        dc.FlushLine();
    }
    EXPECT_EQ(device.lines, (std::vector<Line>{{0, 500, 3000, 500, 10}}));
}

TEST(DrawContext, AWiderPenDrawsThePartSoFarWithTheOldPen) {
    RecordingDevice device;
    {
        CPrintDrawContext dc(&device, 1.0);
        dc.BeginHorzLine(0, 500);
        dc.SetPen(10, 1, 0);
        dc.ExtendHorzLine(1000);
        // The rule has reached 1000 but the device is still at 0, so this call draws that stretch
        // with width 10 before it changes the pen.
        dc.SetPen(50, 1, 0);
        dc.ExtendHorzLine(2000);
        // An unchanged pen does not split the rule, so 1000 to 3000 comes out as one line.
        dc.SetPen(50, 1, 0);
        dc.ExtendHorzLine(3000);
        dc.FlushLine();
    }
    EXPECT_EQ(device.lines,
              (std::vector<Line>{{0, 500, 1000, 500, 10}, {1000, 500, 3000, 500, 50}}));
}

TEST(DrawContext, CancelledAndUnflushedRulesDrawNothing) {
    RecordingDevice device;
    {
        CPrintDrawContext dc(&device, 1.0);
        dc.SetPen(10, 0, 0);
        dc.BeginVertLine(100, 0);
        dc.ExtendVertLine(5000);
        dc.CancelLine();
        // This second rule is neither flushed nor cancelled, which leaves it to the destructor.
        dc.BeginVertLine(200, 0);
        dc.ExtendVertLine(5000);
    } // destroyed with a pending rule
    EXPECT_TRUE(device.lines.empty());
}

TEST(DrawContext, TextWithoutAFontUsesTheDefaultPrintFontAndConvertsItsRectangle) {
    RecordingDevice device(96, 96);
    CPrintDrawContext dc(&device, 1.0);
    dc.DrawText(QStringLiteral("房间"), RECT{0, 0, 25400, 12700}, DT_CENTER);
    ASSERT_EQ(device.texts.size(), 1u);
    // DrawText selected a font by itself, as no SetFont came before it.
    EXPECT_EQ(device.fontsCreated, 1);
    // One inch by half an inch at 96 dpi.
    EXPECT_EQ(device.texts[0].rect, (RECT{0, 0, 96, 48}));
    EXPECT_EQ(device.texts[0].format, DT_CENTER);
    EXPECT_EQ(device.texts[0].font.FaceName(), DefaultPrintFont().FaceName());
}
