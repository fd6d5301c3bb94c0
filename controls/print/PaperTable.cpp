#include "controls/print/PaperTable.h"

#include <QSizeF>
#include <cmath>
#include <iterator>

namespace VQPrint {

namespace {

struct PaperSize {
    double width;
    double height;
};

// Index = DMPAPER code; sizes of the public GDI documentation in millimetres (inches at
// exactly 25.4 mm), upright. Transverse codes have
// the sizes of their plain papers.
constexpr PaperSize kPapers[] = {
    {0, 0},             // 0: size given by the record
    {215.9, 279.4},     // 1 Letter
    {215.9, 279.4},     // 2 Letter small
    {279.4, 431.8},     // 3 Tabloid
    {431.8, 279.4},     // 4 Ledger
    {215.9, 355.6},     // 5 Legal
    {139.7, 215.9},     // 6 Statement
    {184.15, 266.7},    // 7 Executive
    {297, 420},         // 8 A3
    {210, 297},         // 9 A4
    {210, 297},         // 10 A4 small
    {148, 210},         // 11 A5
    {250, 354},         // 12 B4 (JIS)
    {182, 257},         // 13 B5 (JIS)
    {215.9, 330.2},     // 14 Folio
    {215, 275},         // 15 Quarto
    {254, 355.6},       // 16 10x14
    {279.4, 431.8},     // 17 11x17
    {215.9, 279.4},     // 18 Note
    {98.425, 225.425},  // 19 Envelope #9
    {104.775, 241.3},   // 20 Envelope #10
    {114.3, 263.525},   // 21 Envelope #11
    {120.65, 279.4},    // 22 Envelope #12
    {127, 292.1},       // 23 Envelope #14
    {431.8, 558.8},     // 24 C sheet
    {558.8, 863.6},     // 25 D sheet
    {863.6, 1117.6},    // 26 E sheet
    {110, 220},         // 27 Envelope DL
    {162, 229},         // 28 Envelope C5
    {324, 458},         // 29 Envelope C3
    {229, 324},         // 30 Envelope C4
    {114, 162},         // 31 Envelope C6
    {114, 229},         // 32 Envelope C65
    {250, 353},         // 33 Envelope B4
    {176, 250},         // 34 Envelope B5
    {176, 125},         // 35 Envelope B6
    {110, 230},         // 36 Envelope Italy
    {98.425, 190.5},    // 37 Envelope Monarch
    {92.075, 165.1},    // 38 Envelope personal
    {377.825, 279.4},   // 39 US standard fanfold
    {215.9, 304.8},     // 40 German standard fanfold
    {215.9, 330.2},     // 41 German legal fanfold
    {250, 353},         // 42 B4 (ISO)
    {100, 148},         // 43 Japanese postcard
    {228.6, 279.4},     // 44 9x11
    {254, 279.4},       // 45 10x11
    {381, 279.4},       // 46 15x11
    {220, 220},         // 47 Envelope invite
    {0, 0},             // 48 reserved
    {0, 0},             // 49 reserved
    {241.3, 304.8},     // 50 Letter extra
    {241.3, 381},       // 51 Legal extra
    {296.926, 457.2},   // 52 Tabloid extra
    {235.458, 322.326}, // 53 A4 extra
    {215.9, 279.4},     // 54 Letter transverse
    {210, 297},         // 55 A4 transverse
    {241.3, 304.8},     // 56 Letter extra transverse
    {227, 356},         // 57 SuperA/A4
    {305, 487},         // 58 SuperB/A3
    {215.9, 322.326},   // 59 Letter plus
    {210, 330},         // 60 A4 plus
    {148, 210},         // 61 A5 transverse
    {182, 257},         // 62 B5 (JIS) transverse
    {322, 445},         // 63 A3 extra
    {174, 235},         // 64 A5 extra
    {201, 276},         // 65 B5 (ISO) extra
    {420, 594},         // 66 A2
    {297, 420},         // 67 A3 transverse
    {322, 445},         // 68 A3 extra transverse
};

constexpr int kLastCode = static_cast<int>(std::size(kPapers)) - 1;

} // namespace

bool PaperCodeSize(int code, double& widthMm, double& heightMm) {
    if (code < 1 || code > kLastCode || code == 48 || code == 49)
        return false;
    widthMm = kPapers[code].width;
    heightMm = kPapers[code].height;
    return true;
}

void GetDevModePaperSize(const DEVMODE* devMode, double& widthMm, double& heightMm) {
    widthMm = 210;
    heightMm = 297;
    if (!devMode)
        return;
    if (!PaperCodeSize(devMode->dmPaperSize, widthMm, heightMm) && devMode->dmPaperWidth > 0 &&
        devMode->dmPaperLength > 0) {
        widthMm = devMode->dmPaperWidth / 10.0;
        heightMm = devMode->dmPaperLength / 10.0;
    }
    if (devMode->dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(widthMm, heightMm);
}

DEVMODE DevModeFromLayout(const QPageLayout& layout) {
    DEVMODE dm;
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    dm.dmPaperWidth = static_cast<short>(std::lround(mm.width() * 10));
    dm.dmPaperLength = static_cast<short>(std::lround(mm.height() * 10));
    dm.dmOrientation =
        layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const int code = layout.pageSize().windowsId();
    double w = 0, h = 0;
    // Only a code whose table size is the paper's own stands; anything else travels as a size.
    if (PaperCodeSize(code, w, h) && std::abs(w - mm.width()) < 1 && std::abs(h - mm.height()) < 1)
        dm.dmPaperSize = static_cast<short>(code);
    else
        dm.dmPaperSize = 0;
    return dm;
}

QPageSize PageSizeFromDevMode(const DEVMODE& devMode) {
    double w = 0, h = 0;
    if (!PaperCodeSize(devMode.dmPaperSize, w, h)) {
        w = devMode.dmPaperWidth / 10.0;
        h = devMode.dmPaperLength / 10.0;
    }
    if (w <= 0 || h <= 0)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(w, h), QPageSize::Millimeter);
}

} // namespace VQPrint
