/*
 * Checks how cell text is cut and placed, and then what the grid paints. The text tests call the
 * layout functions directly and derive their widths from the application font, so they hold for
 * whatever font is installed. The pixel tests build a small grid, change cells through its public
 * calls, take a picture and compare single pixels at positions worked out from the cell rectangle.
 * A picture is a snapshot, so a new one is taken after a change.
 */
#include "controls/grid/GridText.h"
#include "controls/grid/tests/GridFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QScrollBar>

namespace {

using grid::CutRichText;
using grid::LayoutLine;

TEST(GridText, LinesAreCutAtEveryKindOfLineBreak) {
    struct Case {
        QString text;
        // CR LF counts as one break: the case with two pairs gives one empty line between A and B,
        // where counting CR and LF apart would give three.
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\nB", {"A", "B"}},
        {"A\rB", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\n", {"A", ""}},
        {"A\r\n\r\nB", {"A", "", "B"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutRichText(c.text), c.lines) << c.text.toStdString();
}

class GridTextFit : public ::testing::Test {
protected:
    // Font metrics need a running application object, so one has to exist before the fixture is
    // constructed.
    QFontMetrics fm{QApplication::font()};
};

TEST_F(GridTextFit, TooWideTextsShowCutMarksOnTheSideTheyLose) {
    const QString text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The 4 extra pixels are the side margin of 2 on both sides; what remains is the room of eight
    // letters for a text of twenty-six, so each alignment has to cut.
    const int w = fm.horizontalAdvance("ABCDEFGH") + 4;
    struct Case {
        const char* name;
        int align;
        bool startsWithMark, endsWithMark;
    } cases[] = {
        {"left keeps the start", 1, false, true},
        {"right keeps the end", 2, true, false},
        {"centre loses both ends", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const grid::LaidLine laid = LayoutLine(text, fm, 10, w, 2, c.align);
        EXPECT_EQ(laid.text.startsWith(".."), c.startsWithMark) << laid.text.toStdString();
        EXPECT_EQ(laid.text.endsWith(".."), c.endsWithMark) << laid.text.toStdString();
        if (c.align == 2) {
            EXPECT_TRUE(laid.text.endsWith("Z"));
        }
        if (c.align == 1) {
            EXPECT_TRUE(laid.text.startsWith("A"));
            // The span starts at 10 and the margin adds 2. The text with its marks has to fit
            // between the margins, hence the width less 4.
            EXPECT_EQ(laid.x, 12);
            EXPECT_LE(fm.horizontalAdvance(laid.text), w - 4);
        }
    }
}

TEST_F(GridTextFit, FittingTextIsAlignedUncut) {
    const int w = 200;
    const int cx = fm.horizontalAdvance("Fits");
    struct Case {
        // Of the 200 pixels 196 remain between the margins. If the text were 20 wide, it would
        // start at 2 on the left, at 178 on the right and at 90 in the centre.
        int align, x;
    } cases[] = {{1, 2}, {2, 2 + 196 - cx}, {0, 2 + (196 - cx) / 2}};
    for (const auto& c : cases) {
        const grid::LaidLine laid = LayoutLine("Fits", fm, 0, w, 2, c.align);
        EXPECT_EQ(laid.text, "Fits");
        EXPECT_EQ(laid.x, c.x) << c.align;
    }
}

TEST_F(GridTextFit, CutMarksNeverSplitAChineseCharacter) {
    struct Case {
        const char* name;
        QString text;
        QString fitting; // what fits in the width
        QString expected;
    } cases[] = {
        {"a Chinese character is replaced whole", "中文字符号", "中文字", "中文.."},
        {"one byte and half a character would be cut: both go", "中ab", "中a", ".."},
        {"two single-byte characters", "abcdef", "abcd", "ab.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = fm.horizontalAdvance(c.fitting) + 4;
        EXPECT_EQ(LayoutLine(c.text, fm, 0, w, 2, 1).text, c.expected);
    }
}

TEST_F(GridTextFit, RightAlignedTextDropsWholeCharactersAtTheStart) {
    const QString text = "号中文字";
    const int w = fm.horizontalAdvance("中文字") + 4;
    const grid::LaidLine laid = LayoutLine(text, fm, 0, w, 2, 2);
    // The first character is lost for want of room, and the next one gives its two bytes to the
    // marks, so two of the four remain.
    EXPECT_EQ(laid.text, "..文字");
}

// Pixels.

class GridPixels : public GridFixture {
protected:
    void SetUp() override {
        // Two pixels of border on each side leave 300 x 200. The four rows and three columns
        // include one fixed row and one fixed column, so cell (1, 1) is the first that scrolls;
        // the columns are 100 wide.
        Make(304, 204, 4, 3, 1, 1); // data area 300 x 200 at (2, 2)
    }
    COLORREF Line() const { return FromQColor(QApplication::palette().color(QPalette::Dark)); }
};

TEST_F(GridPixels, CellBackgroundAndItsRightAndBottomLines) {
    const COLORREF red = RGB(255, 0, 0);
    grid->SetCellBackColor(1, 1, red);
    const QImage img = Picture();
    const CRect rc = grid->GetCellRect(1, 1);
    // A cell's rectangle includes its own right and bottom line: column 1 runs from 102 up to but
    // not including 202, and its line is at 201.
    EXPECT_EQ(rc, CRect(102, 2 + H(), 202, 2 + 2 * H()));
    EXPECT_EQ(PixelAt(img, rc.left, rc.top), red); // left and top lines belong to neighbours
    EXPECT_EQ(PixelAt(img, rc.right - 2, rc.bottom - 2), red);
    EXPECT_EQ(PixelAt(img, rc.right - 1, rc.top), Line());
    EXPECT_EQ(PixelAt(img, rc.left, rc.bottom - 1), Line());
    EXPECT_EQ(PixelAt(img, rc.right - 1, rc.bottom - 1), Line());
    // Space right of the last column and under the last row stays white.
    EXPECT_EQ(PixelAt(img, 302 - 1, 2 + 4 * H() + 5), RGB(255, 255, 255));
}

TEST_F(GridPixels, SelectedCellsUseTheSelectShowStyle) {
    grid->SetRowSelect(2);
    const CRect rc = grid->GetCellRect(2, 1);
    const COLORREF highlight = FromQColor(QApplication::palette().color(QPalette::Highlight));
    // One pixel in from the corner lies inside the cell's background, clear of the lines and of
    // any text in the middle.
    EXPECT_EQ(PixelAt(Picture(), rc.left + 1, rc.top + 1), highlight);
    grid->SetSelectShowStyle(1);
    EXPECT_EQ(PixelAt(Picture(), rc.left + 1, rc.top + 1), RGB(198, 214, 239));
    grid->ShowSelect(false);
    EXPECT_EQ(PixelAt(Picture(), rc.left + 1, rc.top + 1), grid->GetCellBackColor(2, 1));
}

TEST_F(GridPixels, SignTriangleTakesThePlaceOfTheText) {
    grid->SetCellValue(1, 1, "text");
    grid->SetCellSign(1, 1, 1);
    const QImage img = Picture();
    const CRect rc = grid->GetCellRect(1, 1);
    // The sign is 4 wide and 7 high, centred in the cell less one pixel on each side: 98 - 4
    // halves to 47, so it starts 48 pixels from the cell's left edge.
    const int x0 = rc.left + 1 + (98 - 4) / 2;
    const int y0 = rc.top + 1 + (H() - 2 - 7) / 2;
    // Column i of the triangle is black from row i to row 6 - i: seven pixels at the left, a
    // single one at the tip in column 3. The pixel just above each column and the one right of the
    // tip must not be black.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PixelAt(img, x0 + i, y0 + i), 0u) << i;
        EXPECT_EQ(PixelAt(img, x0 + i, y0 + 6 - i), 0u) << i;
        EXPECT_NE(PixelAt(img, x0 + i, y0 + i - 1), 0u) << i;
    }
    EXPECT_NE(PixelAt(img, x0 + 4, y0 + 3), 0u);
}

TEST_F(GridPixels, CheckBoxIsFramedAndTickedWhenChecked) {
    grid->SetCellUseCheck(1, 1, true);
    const CRect rc = grid->GetCellRect(1, 1);
    // The box is 11 x 11, and 98 - 11 halves to 43 with the remainder dropped. The corners tested
    // below are therefore at offsets 0 and 10.
    const int bx = rc.left + 1 + (98 - 11) / 2;
    const int by = rc.top + 1 + (H() - 2 - 11) / 2;
    QImage img = Picture();
    EXPECT_EQ(PixelAt(img, bx, by), RGB(82, 80, 82));
    EXPECT_EQ(PixelAt(img, bx + 10, by + 10), RGB(82, 80, 82));
    EXPECT_EQ(PixelAt(img, bx + 2, by + 4), RGB(255, 255, 255));
    grid->SetCellCheck(1, 1, true);
    img = Picture();
    // The tick goes down from (2, 4) to (4, 6) and up again to (8, 2), counted from the box's
    // corner. The first of these points was white while unchecked, so the black comes from the
    // tick.
    EXPECT_EQ(PixelAt(img, bx + 2, by + 4), 0u);
    EXPECT_EQ(PixelAt(img, bx + 4, by + 6), 0u);
    EXPECT_EQ(PixelAt(img, bx + 8, by + 2), 0u);
    EXPECT_EQ(PixelAt(img, bx + 9, by + 1), RGB(255, 255, 255)); // the stroke's end is left out
}

TEST_F(GridPixels, ScrolledCellsPassUnderTheFixedColumns) {
    Make(304, 204, 4, 10, 1, 1);
    const COLORREF red = RGB(255, 0, 0), fixed = grid->GetCellBackColor(1, 0);
    grid->SetColNoFixBackColor(1, red);
    const CRect fixedBefore = grid->GetCellRect(1, 0);
    // One scroll step is 10 pixels. As 20 is less than a column's width, column 1 stays the left
    // column and is merely shifted.
    grid->OnHScroll(CCorvaneGrid::SB_THUMBTRACK, 2); // 20 pixels in
    EXPECT_EQ(grid->GetLeftCol(), 1);
    EXPECT_EQ(grid->GetHorzOffset(), 20);
    EXPECT_EQ(grid->GetCellRect(1, 0), fixedBefore);
    EXPECT_EQ(grid->GetCellRect(1, 1).left, 102 - 20);
    const QImage img = Picture();
    // Column 1 now starts at 82, but the fixed column covers it up to 101: x 95 still shows the
    // fixed colour and x 103 the red. Its right line has moved along to 181.
    EXPECT_EQ(PixelAt(img, 95, 2 + H() + 3), fixed);
    EXPECT_EQ(PixelAt(img, 103, 2 + H() + 3), red);
    EXPECT_EQ(PixelAt(img, 82 + 99, 2 + H() + 3), Line());
}

TEST_F(GridPixels, ScrollingToTheEndAlignsTheLastColumnWithTheRightEdge) {
    Make(304, 204, 4, 10, 1, 1);
    grid->OnHScroll(CCorvaneGrid::SB_THUMBTRACK, grid->HScrollBar()->maximum());
    const CRect last = grid->GetCellRect(1, 9);
    // At the end of the range no gap may remain to the right of the last column, and none of it
    // may be hidden.
    EXPECT_EQ(last.right, grid->GetDataArea().right);
}

TEST_F(GridPixels, MergedCellsOpenTheLinesBetweenThem) {
    grid->ComCell(1, 1, 2); // (1,1) with (1,2)
    const QImage img = Picture();
    const CRect rc = grid->GetCellRect(1, 1);
    EXPECT_NE(PixelAt(img, rc.right - 1, rc.top + 2), Line());
    EXPECT_EQ(PixelAt(img, rc.right - 1, rc.bottom - 1), Line()); // bottom line runs through
    // The rectangle is still that of the single cell (1, 1), so its right edge plus 99 is the
    // right line of the merged neighbour.
    EXPECT_EQ(PixelAt(img, rc.right + 99, rc.top + 2), Line());   // the block's own edge
}

TEST_F(GridPixels, LinkTextIsBlueAndUnderlined) {
    grid->SetCellValue(1, 1, "Link");
    grid->SetCellTextLink(1, 1, true);
    grid->SetCellHorAlignment(1, 1, 1);
    const QImage img = Picture();
    const CRect rc = grid->GetCellRect(1, 1);
    const QFontMetrics fm(QApplication::font());
    const int n = 1, cy = fm.height();
    // A block of n lines is n times the font height plus the gaps of 3 between them; the formula
    // adds 3 back because the last line has no gap after it. The underline lies directly below the
    // line's font height.
    const int y = rc.top + 1 + (H() - 2 - n * (cy + 3) + 3) / 2 + cy;
    EXPECT_EQ(PixelAt(img, rc.left + 1 + 2, y), RGB(0, 0, 255));
    // The underline includes the pixel at the text's full advance, so both of its ends are tested.
    EXPECT_EQ(PixelAt(img, rc.left + 1 + 2 + fm.horizontalAdvance("Link"), y), RGB(0, 0, 255));
}

TEST_F(GridPixels, TwoLineTextSitsAroundTheMiddleOfATallCell) {
    const QFontMetrics fm(QApplication::font());
    grid->SetRowHeight(1, static_cast<short>(3 * (fm.height() + 3)));
    grid->SetCellValue(1, 1, "A\r\nB");
    const QImage img = Picture();
    const CRect rc = grid->GetCellRect(1, 1);
    int firstInk = -1, lastInk = -1;
    // The scan leaves out the cell's right and bottom lines, which could otherwise be taken for
    // ink.
    for (int y = rc.top; y < rc.bottom - 1; ++y)
        for (int x = rc.left; x < rc.right - 1; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (firstInk < 0)
                    firstInk = y;
                lastInk = y;
            }
    // Without this stop a cell with no ink would keep -1 and pass the next comparison.
    ASSERT_GE(firstInk, 0);
    const int middle = (rc.top + rc.bottom) / 2;
    EXPECT_LT(firstInk, middle - 3);
    EXPECT_GT(lastInk, middle + 3);
    EXPECT_NEAR((firstInk + lastInk) / 2, middle, 4);
}

} // namespace
