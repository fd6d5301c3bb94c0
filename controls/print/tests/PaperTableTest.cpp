/*
 * Checks how a paper code and orientation in a DEVMODE turn into a width and height in
 * millimetres, and how Qt page layouts are converted to a DEVMODE and back. Known codes come from
 * a table, other codes use the dimensions given in the structure, and A4 is the last resort when
 * those are zero. Landscape exchanges the two sides after the size has been found.
 */
#include "controls/print/PaperTable.h"

#include <QSizeF>
#include <gtest/gtest.h>

using namespace VQPrint;

namespace {

// Width and length are in tenths of a millimetre, as usual for a DEVMODE, so 2100 means 210 mm.
// Left at 0 they mean that no size was given.
DEVMODE Paper(short code, short orientation = DMORIENT_PORTRAIT, short w = 0, short l = 0) {
    DEVMODE dm;
    dm.dmPaperSize = code;
    dm.dmOrientation = orientation;
    dm.dmPaperWidth = w;
    dm.dmPaperLength = l;
    return dm;
}

} // namespace

// The sizes are those for portrait orientation, yet some are wider than high, such as code 4 with
// 431.8 by 279.4: the table keeps each paper's own order of sides and does not sort them. Inch
// sizes are converted with 25.4, for example 8.5 inches to 215.9, so the tolerance only has to
// absorb rounding in floating point.
TEST(PaperTable, NominalSizesOfTheWindowsPaperCodes) {
    const struct {
        short code;
        double w, h;
    } rows[] = {
        {1, 215.9, 279.4},  {4, 431.8, 279.4},    {5, 215.9, 355.6},    {8, 297, 420},
        {9, 210, 297},      {11, 148, 210},       {12, 250, 354},       {13, 182, 257},
        {35, 176, 125},     {39, 377.825, 279.4}, {46, 381, 279.4},     {47, 220, 220},
        {50, 241.3, 304.8}, {51, 241.3, 381},     {52, 296.926, 457.2}, {53, 235.458, 322.326},
        {54, 215.9, 279.4}, {55, 210, 297},       {56, 241.3, 304.8},   {59, 215.9, 322.326},
        {66, 420, 594},     {68, 322, 445}};
    for (const auto& row : rows) {
        double w = 0, h = 0;
        const DEVMODE dm = Paper(row.code);
        GetDevModePaperSize(&dm, w, h);
        EXPECT_NEAR(w, row.w, 1e-9) << row.code;
        EXPECT_NEAR(h, row.h, 1e-9) << row.code;
    }
}

// Codes 54 and 55 have the same portrait sizes as 1 and 9, and landscape must turn them in the
// same way. The rows with code 0 show that given dimensions are exchanged too: 2100 by 2970 gives
// 297 by 210 in landscape.
TEST(PaperTable, LandscapeExchangesWidthAndHeightAlsoForTransverseAndGivenSizes) {
    const struct {
        DEVMODE dm;
        double w, h;
    } rows[] = {{Paper(9, DMORIENT_LANDSCAPE), 297, 210},
                {Paper(54, DMORIENT_LANDSCAPE), 279.4, 215.9},
                {Paper(55, DMORIENT_LANDSCAPE), 297, 210},
                {Paper(0, DMORIENT_PORTRAIT, 2100, 2970), 210, 297},
                {Paper(0, DMORIENT_LANDSCAPE, 2100, 2970), 297, 210}};
    for (const auto& row : rows) {
        double w = 0, h = 0;
        GetDevModePaperSize(&row.dm, w, h);
        EXPECT_NEAR(w, row.w, 1e-9) << row.dm.dmPaperSize;
        EXPECT_NEAR(h, row.h, 1e-9) << row.dm.dmPaperSize;
    }
}

TEST(PaperTable, CodesOutsideTheTableTakeThePrinterReportedSizeInsteadOfEndingTheProcess) {
    // The list takes gaps inside the table (48, 49), codes just past its end (69, 70), a large one
    // and a negative one, so both bounds and the holes are covered. Each must fall back to 1050 by
    // 1480, which is 105 by 148 mm.
    for (short code : {48, 49, 69, 70, 256, -1}) {
        double w = 0, h = 0;
        const DEVMODE dm = Paper(code, DMORIENT_PORTRAIT, 1050, 1480);
        GetDevModePaperSize(&dm, w, h);
        EXPECT_DOUBLE_EQ(w, 105) << code;
        EXPECT_DOUBLE_EQ(h, 148) << code;
    }
    double w = 0, h = 0;
    const DEVMODE nothing = Paper(300);
    GetDevModePaperSize(&nothing, w, h);
    EXPECT_EQ(w, 210); // no size at all: A4 rather than a page of no height
    EXPECT_EQ(h, 297);
}

TEST(PaperTable, LetterIsExactlyItsInchesAndPageHeightTruncates) {
    double w = 0, h = 0;
    const DEVMODE letter = Paper(1);
    GetDevModePaperSize(&letter, w, h);
    // The cast cuts off the fraction. If 215.9 came out a little too small, the result would be
    // 215899 and pages would lose a micrometre, so this compares whole numbers without a
    // tolerance.
    EXPECT_EQ(static_cast<int>(w * 1000), 215900);
    EXPECT_EQ(static_cast<int>(h * 1000), 279400);
}

// A6 has no code in this mapping and is passed as code 0, so on the way back its size can come
// only from the stored width and length. The landscape row expects the same size as portrait,
// because a QPageSize has no orientation; that is carried separately in dmOrientation. The
// tolerance of 0.1 mm matches the unit in which a DEVMODE holds dimensions.
TEST(PaperTable, QtPageLayoutsMapToCodesAndBack) {
    const struct {
        QPageSize::PageSizeId id;
        QPageLayout::Orientation o;
        short code;
        short orient;
    } rows[] = {{QPageSize::A4, QPageLayout::Portrait, 9, DMORIENT_PORTRAIT},
                {QPageSize::A4, QPageLayout::Landscape, 9, DMORIENT_LANDSCAPE},
                {QPageSize::Letter, QPageLayout::Portrait, 1, DMORIENT_PORTRAIT},
                {QPageSize::A3, QPageLayout::Portrait, 8, DMORIENT_PORTRAIT},
                {QPageSize::A6, QPageLayout::Portrait, 0, DMORIENT_PORTRAIT}};
    for (const auto& row : rows) {
        const QPageLayout layout(QPageSize(row.id), row.o, QMarginsF());
        const DEVMODE dm = DevModeFromLayout(layout);
        EXPECT_EQ(dm.dmPaperSize, row.code) << row.id;
        EXPECT_EQ(dm.dmOrientation, row.orient);
        const QSizeF back = PageSizeFromDevMode(dm).size(QPageSize::Millimeter);
        const QSizeF want = QPageSize(row.id).size(QPageSize::Millimeter);
        EXPECT_NEAR(back.width(), want.width(), 0.1);
        EXPECT_NEAR(back.height(), want.height(), 0.1);
    }
}
