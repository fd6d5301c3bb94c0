/*
 * Checks where text objects land on the paper and on which pages. The page tests add objects to a
 * CPrintCtrl in micrometres, call CreatePrinterDeviceDefaults, then print single pages into a
 * RecordingDevice and compare the recorded rectangles, formats and strings. Vertical positions run
 * down through the pages as one strip, with 297000 micrometres to an A4 page. When a test changes
 * a field of an object later, it calls UpdatePages before it looks at the pages again. The
 * template test needs no control and works on CFormatTextPtObj alone.
 */
#include "controls/print/PrintPage.h"
#include "controls/print/tests/PrintFixture.h"
#include "controls/print/tests/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace VQPrint;
using printtest::RecordingDevice;

namespace {

// What a page's items draw when printed at 25400 dpi: micrometres of the paper.
RecordingDevice PrintPage(const CPrintCtrl& ctrl, int index) {
    // The recording is returned by value, so a caller that keeps a pointer from FindText has to
    // hold the device in a variable of its own.
    RecordingDevice device;
    ctrl.GetPageList().at(index)->DrawPrinting(&device);
    return device;
}

} // namespace

class TextObjects : public printtest::PrintFixture {
protected:
    // Constructed before SetUp runs, and so before the screen resolution and the printer factory
    // are replaced. Tests therefore get their printer later, through CreatePrinterDeviceDefaults.
    CPrintCtrl ctrl;
    void SetUp() override {
        // The base version must be called by hand, because this override replaces it; without it
        // the test would depend on the machine's screen and printer.
        PrintFixture::SetUp();
        ctrl.SetImportUnit(1); // caller units are micrometres
    }
};

TEST_F(TextObjects, SingleTextPastThePageHeightLandsOnTheNextPage) {
    CSingleTextPtObj* text = ctrl.AddSingleTextPtObj(0, 300000, QStringLiteral("甲"), 1, 4);
    // Neither bound can be -9, so a call that leaves them unwritten fails the test.
    int first = -9, last = -9;
    text->GetExistPageBound(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    ASSERT_EQ(ctrl.GetPages(), 2);
    EXPECT_TRUE(ctrl.GetPageList()[0]->GetItems().empty());
    const RecordingDevice page = PrintPage(ctrl, 1);
    ASSERT_EQ(page.texts.size(), 1u);
    // 300000 - 297000 leaves 3000 from the top of the second page.
    EXPECT_EQ(page.texts[0].rect.top, 3000);
}

TEST_F(TextObjects, AlignmentAndAnchorPlaceTheTextRectangle) {
    // The fourth argument sets the alignment: 0 centres, 1 aligns left, 2 right. The last one sets
    // the edge y is measured from: 4 is the top, 5 the bottom. Centred text ignores x, so 99999
    // must not show in the rectangle.
    ctrl.AddSingleTextPtObj(99999, 0, QStringLiteral("centre"), 0, 4);
    ctrl.AddSingleTextPtObj(15000, 20000, QStringLiteral("left"), 1, 4);
    ctrl.AddSingleTextPtObj(15000, 20000, QStringLiteral("right"), 2, 4);
    ctrl.AddSingleTextPtObj(0, 10000, QStringLiteral("bottom"), 0, 5);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    const RecordingDevice page = PrintPage(ctrl, 0);
    const int W = 210000, P = 297000; // the paper at 25400 dpi
    const struct {
        const char* text;
        RECT rect;
        unsigned format;
    } expected[] = {{"centre", {0, 0, W, P}, DT_CENTER},
                    {"left", {15000, 20000, W, P}, 0},
                    {"right", {0, 20000, W - 15000, P}, DT_RIGHT},
                    {"bottom", {0, 0, W, P - 10000}, DT_CENTER | DT_BOTTOM | DT_SINGLELINE}};
    for (const auto& e : expected) {
        const auto* t = page.FindText(QString::fromLatin1(e.text));
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->rect, e.rect) << e.text;
        EXPECT_EQ(t->format, e.format) << e.text;
    }
}

TEST_F(TextObjects, TextsAnchoredBeforeTheFirstPageAreSkipped) {
    // Measured upward from the bottom of page 0, a y past the page height names page -1.
    ctrl.AddSingleTextPtObj(0, 300000, QStringLiteral("before"), 0, 5);
    ctrl.AddSingleTextPtObj(0, 0, QStringLiteral("kept"), 0, 4);
    // A format text is drawn on both pages even with the same y and anchor that make a single text
    // vanish.
    ctrl.AddFormatTextPtObj(0, 300000, QStringLiteral("x"), 0, 5);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    ASSERT_EQ(ctrl.GetPages(), 2); // the page bound reads y downward whatever the anchor
    for (int i = 0; i < 2; ++i) {
        const RecordingDevice page = PrintPage(ctrl, i);
        EXPECT_EQ(page.FindText(QStringLiteral("before")), nullptr);
        EXPECT_NE(page.FindText(QStringLiteral("x")), nullptr) << i;
    }
    EXPECT_NE(PrintPage(ctrl, 0).FindText(QStringLiteral("kept")), nullptr);
}

TEST_F(TextObjects, RectangleTextHangsFromItsTopButCountsThePageOfItsBottom) {
    // The top at 290000 lies on page 0, but the bottom at 290000 + 20000 = 310000 is past 297000,
    // so two pages are counted while the box is drawn on the first alone.
    CRectSingleTextPtObj* rect =
        ctrl.AddRectSingleTextPtObj(1000, 290000, 50000, 20000, QStringLiteral("box"));
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    EXPECT_EQ(ctrl.GetPages(), 2);
    RecordingDevice first = PrintPage(ctrl, 0);
    ASSERT_EQ(first.texts.size(), 1u);
    EXPECT_EQ(first.texts[0].rect, (RECT{1000, 290000, 51000, 310000}));
    EXPECT_EQ(first.texts[0].format, 0u);
    EXPECT_TRUE(PrintPage(ctrl, 1).texts.empty());

    rect->m_bEveryPage = true; // drawn on its own page, adds no page
    // The changed flag takes effect on the page count through this call.
    ctrl.UpdatePages();
    EXPECT_EQ(ctrl.GetPages(), 1);
    EXPECT_EQ(PrintPage(ctrl, 0).texts.size(), 1u);

    rect->m_bVisible = false;
    ctrl.UpdatePages();
    EXPECT_TRUE(PrintPage(ctrl, 0).texts.empty());
}

TEST(FormatText, TemplatesSplitIntoLiteralsAndFields) {
    // A doubled percent sign gives one and does not start a field, so "%%P" stays "%P". An unknown
    // code such as %x disappears together with its percent sign, and so does a lone percent sign
    // at the end.
    const struct {
        const char* templ;
        const char* page2of5;
    } cases[] = {{"Page %P of %A", "Page 2 of 5"},
                 {"第%P页 共%A页", "第2页 共5页"},
                 {"100%%", "100%"},
                 {"50%x", "50"},
                 {"abc%", "abc"},
                 {"%P%A", "25"},
                 {"", ""},
                 {"%%P", "%P"},
                 {"%Y-%m-%d %H:%M:%S %y", "2024-03-07 09:05:01 24"}};
    const QDateTime when(QDate(2024, 3, 7), QTime(9, 5, 1));
    for (const auto& c : cases) {
        CFormatTextPtObj text;
        text.Format(QString::fromUtf8(c.templ));
        // The page index counts from 0, so 1 prints as page 2; the total is a plain count.
        EXPECT_EQ(text.Compose(1, 5, when), QString::fromUtf8(c.page2of5)) << c.templ;
    }
    CFormatTextPtObj text;
    text.Format(QStringLiteral("Page %P of %A"));
    ASSERT_EQ(text.Elements().size(), 4u);
    EXPECT_EQ(text.Elements()[0].text, QStringLiteral("Page "));
    EXPECT_EQ(text.Elements()[1].code, QLatin1Char('P'));
    EXPECT_EQ(text.Elements()[2].text, QStringLiteral(" of "));
    EXPECT_EQ(text.Elements()[3].code, QLatin1Char('A'));
    // A second Format replaces the earlier elements instead of adding to them.
    text.Format(QString());
    EXPECT_TRUE(text.Elements().empty());
}

TEST_F(TextObjects, FormatTextRepeatsOnEveryPageWithItsNumber) {
    ctrl.AddFormatTextPtObj(0, 0, QStringLiteral("第%P页 共%A页"), 0, 4);
    // Two full pages and 5 micrometres put this text on page index 2, which makes the document
    // three pages long.
    ctrl.AddSingleTextPtObj(0, 2 * 297000 + 5, QStringLiteral("third"), 0, 4);
    ASSERT_EQ(ctrl.CreatePrinterDeviceDefaults(), 1);
    ASSERT_EQ(ctrl.GetPages(), 3);
    for (int i = 0; i < 3; ++i) {
        const RecordingDevice page = PrintPage(ctrl, i);
        EXPECT_NE(page.FindText(QStringLiteral("第%1页 共3页").arg(i + 1)), nullptr) << i;
    }
}
