/*
 * Checks the arithmetic between caller units, micrometres and device pixels. CPrintCtrl scales
 * caller values by its import unit, the number of micrometres in one caller unit.
 * CPrintDrawContext scales micrometres by the device's resolution and the zoom, and can go back
 * again. Results in whole numbers follow the rule that the first test sets for Round.
 */
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintDrawContext.h"
#include "controls/print/tests/PrintFixture.h"
#include "controls/print/tests/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace VQPrint;

// The digits after the first decimal must not carry into it: 2.45 gives 2, where rounding first to
// 2.5 and then to a whole number would give 3.
TEST(PrintRounding, HalfAwayFromZeroDecidedOnTheFirstDecimal) {
    const struct {
        double x;
        int expected;
    } cases[] = {{2.5, 3},  {2.45, 2},   {-2.5, -3}, {-2.45, -2}, {0.0, 0},
                 {2.49, 2}, {2.51, 3},   {-0.5, -1}, {0.5, 1},    {15.0, 15},
                 {3.78, 4}, {-3.78, -4}, {7.96, 8},  {-0.04, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

class ImportUnit : public printtest::PrintFixture {};

TEST_F(ImportUnit, CallerValuesBecomeMicrometresWithTheRoundingRule) {
    CPrintCtrl ctrl;
    CGridACPtObj* grid = ctrl.AddGrid(0, 0, 0, 0, 0);
    grid->SetCols(4);
    const double values[] = {1.5, 0.25, -0.25, 0.245};
    // With the default unit of 10, 0.25 becomes 2.5 and rounds to 3, while 0.245 becomes 2.45 and
    // stays at 2.
    const int expected[] = {15, 3, -3, 2};
    for (int i = 0; i < 4; ++i) {
        grid->SetColWidth(i, values[i]);
        EXPECT_EQ(grid->GetColMicWidth(i), expected[i]) << values[i];
    }
}

TEST_F(ImportUnit, MicrometresBackToCallerValuesAndAUnitBelowOneIsRefused) {
    CPrintCtrl ctrl;
    EXPECT_EQ(ctrl.GetImportUnit(), 10);
    EXPECT_DOUBLE_EQ(ctrl.PrintMilliToUnitValue(6000), 600.0);
    ctrl.SetImportUnit(7);
    EXPECT_NEAR(ctrl.PrintMilliToUnitValue(6000), 857.142857, 1e-6);
    // Refused values leave the unit at 7, so the division below never meets a zero.
    ctrl.SetImportUnit(0);
    ctrl.SetImportUnit(-3);
    EXPECT_EQ(ctrl.GetImportUnit(), 7);
    EXPECT_NEAR(ctrl.PrintMilliToUnitValue(6000), 857.142857, 1e-6);
}

TEST_F(ImportUnit, PaperSizeInCallerUnits) {
    CPrintCtrl ctrl;
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    EXPECT_EQ(ctrl.GetPaperSize(), QSize(21000, 29700));
    ctrl.SetImportUnit(1000);
    EXPECT_EQ(ctrl.GetPaperSize(), QSize(210, 297));
    ctrl.SetImportUnit(10);
    ctrl.GetPrinter()->setPageMargins(QMarginsF(10, 12.5, 10, 12.5), QPageLayout::Millimeter);
    // The margins take 20 mm off the width and 25 mm off the height, which leaves 190 by 272 mm.
    EXPECT_EQ(ctrl.GetPaperPrintSize(), QSize(19000, 27200)); // whole millimetres of the print area
    EXPECT_EQ(CPrintCtrl::GetMapModeMetricValue(), 0.01);
    EXPECT_DOUBLE_EQ(CPrintCtrl::GetMapModeEnglishValue(), 1.0 / 2540);
}

TEST(PrintConversion, MicrometresToDevicePixelsAtScreenAndPrinterResolutions) {
    const struct {
        int dpi;
        double zoom;
        int mic;
        int pixels;
    } cases[] = {
        {96, 1.0, 25400, 96}, {96, 1.0, 1000, 4},      {96, 0.5, 25400, 48},   {96, 0.5, 1000, 2},
        {96, 1.0, -1000, -4}, {600, 1.0, 10, 0},       {600, 1.0, 25400, 600}, {600, 1.0, 1000, 24},
        {600, 2.0, 1000, 47}, {96, 0.51, 297000, 572},
    };
    for (const auto& c : cases) {
        printtest::RecordingDevice device(c.dpi, c.dpi);
        CPrintDrawContext dc(&device, c.zoom);
        int x = c.mic, y = c.mic;
        // The second argument picks the axis: 1 uses the horizontal resolution, 0 the vertical.
        dc.MicToDevice(x, 1);
        dc.MicToDevice(y, 0);
        EXPECT_EQ(x, c.pixels) << c.dpi << " dpi, zoom " << c.zoom << ", " << c.mic;
        EXPECT_EQ(y, c.pixels);
    }
}

TEST(PrintConversion, HorizontalAndVerticalUseTheirOwnResolution) {
    printtest::RecordingDevice device(96, 600);
    CPrintDrawContext dc(&device, 1.0);
    int x = 25400, y = 25400;
    dc.MicToDevice(x, 1);
    dc.MicToDevice(y, 0);
    EXPECT_EQ(x, 96);
    EXPECT_EQ(y, 600);
    RECT r{96, 600, 192, 1200};
    dc.DeviceToMic(r);
    EXPECT_EQ(r, (RECT{25400, 25400, 50800, 50800}));
}

TEST(PrintConversion, DevicePixelsBackToMicrometresUndoTheZoom) {
    printtest::RecordingDevice device(96, 96);
    CPrintDrawContext dc(&device, 0.5);
    // An A4 sheet of 210000 by 297000 micrometres comes to 397 by 561 pixels at this zoom. The way
    // back cannot recover what the rounding lost, so the results differ from the paper by 79 and
    // 137 micrometres.
    RECT r{0, 0, 397, 561};
    dc.DeviceToMic(r);
    EXPECT_EQ(r.right, 210079);  // 397 / 96 * 25400 / 0.5 = 210079.17
    EXPECT_EQ(r.bottom, 296863); // 296862.5 rounds away from zero
}
