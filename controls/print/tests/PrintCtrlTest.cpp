/*
 * Exercises the preview control as a whole: building pages, zoom, centring, scrolling, running a
 * print job and page setup. Most tests first call CreatePrinterDeviceDefaults, which sets up the
 * printer and builds the page list, and then read sizes and positions from the control and its
 * pages. Printing goes to a job that writes down its calls, so the order of the protocol can be
 * compared as one string. Printer, setup dialog and message box are replaced through global hooks,
 * which keeps the tests free of dialogs.
 */
#include "controls/print/PrintJob.h"
#include "controls/print/PrintPage.h"
#include "controls/print/tests/PrintFixture.h"
#include "controls/print/tests/RecordingDevice.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace VQPrint;
using printtest::RecordingDevice;

namespace {

// A job that logs its calls and can refuse one page end or the start.
class LoggingJob : public PrintJob {
public:
    bool StartDoc(const QString& name) override {
        // toStdString gives UTF-8, so the Chinese document name matches the expected literals only
        // while this source is compiled as UTF-8 too.
        log += "start(" + name.toStdString() + ") ";
        return startOk;
    }
    bool StartPage() override {
        log += "page ";
        return true;
    }
    PrintDevice* Device() override {
        log += "draw ";
        // All pages draw into the same recorder, which belongs to the job and is valid as long as
        // the job is.
        return &device;
    }
    bool EndPage() override {
        log += "end ";
        // The count is raised before the comparison, so failingEnd = 2 refuses the second page.
        // The default 0 is never reached, and no page is refused.
        return ++ended != failingEnd;
    }
    void EndDoc() override { log += "done"; }
    void AbortDoc() override { log += "abort"; }

    std::string log;
    bool startOk = true;
    int failingEnd = 0;
    int ended = 0;
    RecordingDevice device;
};

} // namespace

class PrintCtrlTest : public printtest::PrintFixture {
protected:
    void Show(CPrintCtrl& ctrl, int w, int h) {
        ctrl.resize(w, h);
        ctrl.show();
        // Resize and show events are handled here, so the control already knows its real window
        // size when the test goes on.
        QApplication::processEvents();
    }
};

TEST_F(PrintCtrlTest, ControlWithoutObjectsHasOneEmptyPage) {
    CPrintCtrl ctrl;
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    EXPECT_EQ(ctrl.GetPages(), 1);
    ASSERT_EQ(ctrl.GetPageList().size(), 1u);
    EXPECT_TRUE(ctrl.GetPageList()[0]->GetItems().empty());
}

TEST_F(PrintCtrlTest, PreviewPageOfA4AtFullSize) {
    CPrintCtrl ctrl;
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    EXPECT_EQ(ctrl.GetFactRate(), 100);
    // At 96 pixels per inch 210 mm are 793.7 pixels and 297 mm are 1122.5; both are cut, not
    // rounded.
    EXPECT_EQ(ctrl.GetPreviewPageWidth(), 793);
    EXPECT_EQ(ctrl.GetPreviewPageHeight(), 1122);
    EXPECT_EQ(ctrl.GetPageList()[0]->GetPreviewWidth(), 793);
}

TEST_F(PrintCtrlTest, FitZoomFollowsTheLimitingSideWithATenPercentFloor) {
    const struct {
        int w, h;
        // In 800 by 600 the height limits: 51 percent of 1122 is 572. In 424 by 2000 it is the
        // width, 50 percent of 793 being 396. A window of 100 by 100 would need less than 9
        // percent, so the floor of 10 applies.
        int zoom;
    } cases[] = {{800, 600, 51}, {100, 100, 10}, {424, 2000, 50}};
    for (const auto& c : cases) {
        CPrintCtrl ctrl;
        Show(ctrl, c.w, c.h);
        // Rate 0 asks for a zoom that fits the window, worked out from the window size and the
        // paper.
        ctrl.SetRate(0);
        ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
        EXPECT_EQ(ctrl.GetFactRate(), c.zoom) << c.w << "x" << c.h;
    }
}

TEST_F(PrintCtrlTest, PositiveRatesAreTakenAsTheyAreAndNegativeOnesKeepTheZoom) {
    CPrintCtrl ctrl;
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    // The floor of 10 percent belongs to the fitted zoom only; an explicit 5 is kept.
    ctrl.SetRate(5);
    EXPECT_EQ(ctrl.GetFactRate(), 5);
    ctrl.SetRate(-5);
    EXPECT_EQ(ctrl.GetFactRate(), 5);
    ctrl.SetRate(50);
    EXPECT_EQ(ctrl.GetFactRate(), 50);
    EXPECT_EQ(ctrl.GetPageList()[0]->GetPreviewHeight(), 561);
}

TEST_F(PrintCtrlTest, PageNarrowerThanTheWindowIsCentred) {
    CPrintCtrl ctrl;
    Show(ctrl, 800, 600);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    ctrl.SetRate(51); // 404 pixels wide
    ASSERT_EQ(ctrl.GetPreviewPageWidth(), 404);
    // repaint draws at once, whereas update would only queue it, so the position read next belongs
    // to a finished drawing. The left edge is (800 - 404) / 2 = 198.
    ctrl.viewport()->repaint();
    EXPECT_EQ(ctrl.GetPageList()[0]->GetPreviewPos(), QPoint(198, 12));
}

TEST_F(PrintCtrlTest, ScrollingMovesByLinesAndPagesAndResizingReturnsToTheTop) {
    CPrintCtrl ctrl;
    Show(ctrl, 400, 300);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    QScrollBar* bar = ctrl.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 10);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The page step is 50 and adds to the line step of 10 already made.
    EXPECT_EQ(bar->value(), 60);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 50);
    ctrl.resize(420, 320);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PrintCtrlTest, PrintingRunsEveryPageAndAbortsAtARefusedPage) {
    CPrintCtrl ctrl;
    ctrl.SetImportUnit(1);
    // The text lies two page heights down, at the top of the third page, so three pages are built
    // and the log has three rounds.
    ctrl.AddSingleTextPtObj(0, 2 * 297000, QStringLiteral("3"), 0, 4);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    LoggingJob ok;
    EXPECT_TRUE(ctrl.PrintOn(ok));
    EXPECT_EQ(ok.log, "start(我的打印文档) page draw end page draw end page draw end done");
    // A second job is needed because the log and the page counter carry on from run to run. After
    // the refused page the third is not started, and the job ends with abort instead of done.
    LoggingJob refused;
    refused.failingEnd = 2;
    EXPECT_FALSE(ctrl.PrintOn(refused));
    EXPECT_EQ(refused.log, "start(我的打印文档) page draw end page draw end abort");
}

TEST_F(PrintCtrlTest, AJobThatCannotStartIsReported) {
    QString shown;
    // The presenter takes the place of a message box that would wait for a click. It refers to the
    // local string above, so it is removed at the end, before that string goes out of scope.
    platform::SetMessagePresenter([&](const platform::MessageRequest& r) {
        shown = r.text;
        return platform::IDOK;
    });
    CPrintCtrl ctrl;
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    LoggingJob job;
    job.startOk = false;
    EXPECT_FALSE(ctrl.PrintOn(job));
    // A document that never started is neither ended nor aborted.
    EXPECT_EQ(job.log, "start(我的打印文档) ");
    EXPECT_EQ(shown, QStringLiteral("打印失败，初始化文档错误。"));
    platform::SetMessagePresenter({});
}

TEST_F(PrintCtrlTest, PrintSetupToLandscapeRebuildsWiderPages) {
    CPrintCtrl ctrl;
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    // A runner returning false acts like a cancelled dialog, and the pages must stay upright.
    SetPrintSetupRunner([](QPrinter&, QWidget*) { return false; });
    ctrl.PrintSetup();
    EXPECT_LT(ctrl.GetPreviewPageWidth(), ctrl.GetPreviewPageHeight());
    SetPrintSetupRunner([](QPrinter& p, QWidget*) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    ctrl.PrintSetup();
    // Paper sizes are in hundredths of a millimetre, so 29700 by 21000 is A4 turned sideways.
    EXPECT_EQ(ctrl.GetPaperSize(), QSize(29700, 21000));
    EXPECT_GT(ctrl.GetPreviewPageWidth(), ctrl.GetPreviewPageHeight());
    EXPECT_GT(ctrl.GetPageList()[0]->GetPreviewWidth(), ctrl.GetPageList()[0]->GetPreviewHeight());
}

TEST_F(PrintCtrlTest, ObjectsAddedAfterABuildShowAfterTheNextOne) {
    CPrintCtrl ctrl;
    ctrl.SetImportUnit(1);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    ctrl.AddSingleTextPtObj(0, 0, QStringLiteral("late"), 0, 4);
    // Adding an object changes only the control's list; pages already built stay as they are until
    // UpdatePages.
    EXPECT_TRUE(ctrl.GetPageList()[0]->GetItems().empty());
    ctrl.UpdatePages();
    EXPECT_EQ(ctrl.GetPageList()[0]->GetItems().size(), 1u);
}

TEST_F(PrintCtrlTest, WithoutAPrinterNothingBreaks) {
    // The factory yields no printer, so each call below has to cope with a missing one. Setup then
    // reports 0 and no pages are built, but the paper size must still be usable for calculations.
    SetDefaultPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    CPrintCtrl ctrl;
    ctrl.AddSingleTextPtObj(0, 0, QStringLiteral("t"), 0, 4);
    Show(ctrl, 300, 300);
    ctrl.UpdatePages();
    ctrl.PrintSetup();
    ctrl.Print();
    ctrl.SetRate(0);
    ctrl.viewport()->repaint();
    EXPECT_EQ(ctrl.CreatePrinterDeviceDefaults(), 0);
    EXPECT_EQ(ctrl.GetDevMode(), nullptr);
    EXPECT_TRUE(ctrl.GetPageList().empty());
    EXPECT_EQ(ctrl.GetPaperSize(), QSize(21000, 29700)); // A4 stands in
}
