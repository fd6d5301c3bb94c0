/*
 * Checks bitmap row order, block copying with a transparent colour, and tinting against pixel
 * values worked out by hand. Numbered stamps a pixel with its own top-down position, so a value
 * read back through At tells which source pixel landed there. The table-driven tests build fresh
 * bitmaps inside their loops, so one case cannot colour the next.
 */
#include "foundation/domainctrl/DibSection.h"
#include "foundation/domainctrl/DerurRoomGridCtrl.h"

#include <gtest/gtest.h>

namespace {

// A bitmap whose pixel (x, y), counted top-down, holds 0x00yyxx.
DibSection Numbered(int w, int h) {
    DibSection dib(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dib.Image().setPixel(x, y, 0xFF000000u | (y << 8) | x);
    return dib;
}

std::uint32_t At(const DibSection& dib, int x, int y) {
    // Numbered writes 0xFF into the alpha byte; masking it off lets the expectations state colour
    // alone.
    return dib.Image().pixel(x, y) & 0x00FFFFFFu;
}

} // namespace

TEST(Dib, MemoryRowsCountFromTheBottom) {
    DibSection dib = Numbered(4, 3);
    // Memory row 0 is the bottom of the three rows, so its column 1 reads y = 2, x = 1, that is
    // 0x0201. Memory row 2 is the top one.
    EXPECT_EQ(dib.MemoryRow(0)[1] & 0xFFFFFFu, 0x0201u);
    EXPECT_EQ(dib.MemoryRow(2)[3] & 0xFFFFFFu, 0x0003u);
    DibSection none;
    EXPECT_FALSE(CDerurRoomGridCtrl::CreateDIBSection(0, 5, none));
    EXPECT_TRUE(none.IsNull());
}

TEST(Dib, CopyMovesBlocksInTopDownCoordinatesAndSkipsTheTransparentColour) {
    struct Case {
        const char* name;
        int dstX, dstY, w, h, srcX, srcY;
        std::uint32_t transparent;
        QPoint probe;           // in the target
        std::uint32_t expected; // 0xAAAAAA: untouched
    } cases[] = {
        {"block corner", 1, 2, 2, 2, 3, 1, 0x123456, {1, 2}, 0x0103},
        {"block far corner", 1, 2, 2, 2, 3, 1, 0x123456, {2, 3}, 0x0204},
        {"outside the block", 1, 2, 2, 2, 3, 1, 0x123456, {3, 2}, 0xAAAAAA},
        {"transparent pixel skipped", 0, 0, 3, 3, 0, 0, 0x0101, {1, 1}, 0xAAAAAA},
        {"other pixels copied", 0, 0, 3, 3, 0, 0, 0x0101, {2, 1}, 0x0102},
        {"source beyond its edge", 0, 0, 3, 3, 5, 0, 0x123456, {1, 0}, 0xAAAAAA},
        {"source partly beyond", 0, 0, 3, 3, 4, 0, 0x123456, {0, 0}, 0x0004},
        {"target beyond its edge", 4, 4, 3, 3, 0, 0, 0x123456, {5, 5}, 0x0101},
        {"negative target", -1, -1, 3, 3, 0, 0, 0x123456, {0, 0}, 0x0101},
    };
    for (const Case& c : cases) {
        DibSection dst(6, 6);
        dst.Image().fill(0xFFAAAAAAu);
        // The source is 5 by 4, so srcX 5 has no column to give and srcX 4 has one. A probe maps
        // back as probe - dst + src: with the target at (-1, -1), probe (0, 0) takes source (1,
        // 1), which is 0x0101.
        const DibSection src = Numbered(5, 4);
        CDerurRoomGridCtrl::CopyDIBSection(&dst, c.dstX, c.dstY, c.w, c.h, &src, c.srcX, c.srcY,
                                           c.transparent);
        EXPECT_EQ(At(dst, c.probe.x(), c.probe.y()), c.expected) << c.name;
    }
}

// A channel ends as 7/10 of itself plus an offset derived from the tint. For tint red 198 the
// offset is 19: white gives 178 + 19 = 197, black gives 19, and 100 gives 70 + 19 = 89.
TEST(Dib, TintTurnsWhiteIntoTheTintAndDarkensTheRest) {
    struct Case {
        // COLORREF keeps red in the low byte while QRgb keeps blue there, so tints with unequal
        // channels expose a swap.
        COLORREF tint;
        QRgb before;
        QRgb after;
    } cases[] = {
        {RGB(198, 214, 239), qRgb(255, 255, 255), qRgb(197, 213, 238)},
        {RGB(227, 234, 254), qRgb(255, 255, 255), qRgb(226, 233, 253)},
        {RGB(198, 214, 239), qRgb(0, 0, 0), qRgb(19, 35, 60)},
        {RGB(198, 214, 239), qRgb(100, 10, 200), qRgb(89, 42, 200)},
        {RGB(0, 0, 0), qRgb(0, 0, 0), qRgb(78, 78, 78)}, // -178 modulo 256
    };
    for (const Case& c : cases) {
        DibSection dib(4, 4);
        dib.Image().fill(c.before);
        dib::Tint(dib, DibRect{1, 1, 3, 2}, c.tint);
        EXPECT_EQ(dib.Image().pixel(1, 1) & 0xFFFFFFu, c.after & 0xFFFFFFu) << c.tint;
        EXPECT_EQ(dib.Image().pixel(2, 1) & 0xFFFFFFu, c.after & 0xFFFFFFu) << c.tint;
        EXPECT_EQ(dib.Image().pixel(3, 1), c.before) << c.tint; // right edge is outside
        EXPECT_EQ(dib.Image().pixel(1, 2), c.before) << c.tint; // bottom edge is outside
    }
    DibSection small(2, 2);
    small.Image().fill(0xFFFFFFFFu);
    dib::Tint(small, DibRect{-5, -5, 50, 50}, RGB(198, 214, 239)); // clipped to the bitmap
    EXPECT_EQ(small.Image().pixel(1, 1) & 0xFFFFFFu, qRgb(197, 213, 238) & 0xFFFFFFu);
}
