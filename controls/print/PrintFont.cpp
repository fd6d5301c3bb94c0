/*
 * Fills a print font from the application's GUI font and converts its height to decipoints, so
 * that the size no longer depends on the screen. SetFontNum falls back on this when no face has
 * been chosen yet.
 */
#include "controls/print/PrintFont.h"

#include "controls/print/ScreenDpi.h"

#include <QApplication>
#include <QFont>
#include <cmath>
#include <cstring>

namespace VQPrint {

void CPrintFont::SetDefault() {
    const QFont gui = QApplication::font();
    const int dpiY = ScreenDpi().height();
    // The stock font's LOGFONT height: minus its character height in screen pixels.
    const long stockHeight =
        gui.pixelSize() > 0 ? -gui.pixelSize() : -std::lround(gui.pointSizeF() * dpiY / 72.0);
    // The assignment below overwrites the whole LOGFONT, so the width is saved and put back.
    const std::int32_t width = lfWidth;
    static_cast<LOGFONTA&>(*this) = platform::LogFontOf(gui);
    lfWidth = width;
    // A 9 point font at 96 dpi has stock height -12, and 12 / 96 * 720 gives 90.
    lfHeight = static_cast<std::int32_t>(-static_cast<double>(stockHeight) / dpiY * 72 * 10);
}

void CPrintFont::SetFontNum(int decipoints) {
    if (!HasFaceName())
        SetDefault();
    // Set last, because SetDefault writes the height too.
    lfHeight = decipoints;
}

bool CPrintFont::operator==(const CPrintFont& o) const {
    return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement &&
           lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic &&
           lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut &&
           lfCharSet == o.lfCharSet && lfOutPrecision == o.lfOutPrecision &&
           lfClipPrecision == o.lfClipPrecision && lfQuality == o.lfQuality &&
           lfPitchAndFamily == o.lfPitchAndFamily &&
           std::strncmp(lfFaceName, o.lfFaceName, sizeof lfFaceName) == 0;
}

CPrintFont DefaultPrintFont() {
    CPrintFont font;
    font.SetDefault();
    return font;
}

} // namespace VQPrint
