#include "controls/print/PrintFont.h"

#include "controls/print/ScreenDpi.h"

#include <QApplication>
#include <QFont>
#include <cmath>

namespace VQPrint {

void CPrintFont::SetDefault() {
    const QFont gui = QApplication::font();
    const int dpiY = ScreenDpi().height();
    // The stock font's LOGFONT height: minus its em height in screen pixels.
    const long stockHeight =
        gui.pixelSize() > 0 ? -gui.pixelSize() : -std::lround(gui.pointSizeF() * dpiY / 72.0);
    const long width = lfWidth;
    *this = CPrintFont();
    lfWidth = width;
    lfHeight = static_cast<long>(-static_cast<double>(stockHeight) / dpiY * 72 * 10);
    lfWeight = gui.weight();
    lfItalic = gui.italic() ? 1 : 0;
    lfUnderline = gui.underline() ? 1 : 0;
    lfStrikeOut = gui.strikeOut() ? 1 : 0;
    lfCharSet = 1; // DEFAULT_CHARSET
    lfFaceName = CutFaceName(gui.family());
}

void CPrintFont::SetFontNum(int decipoints) {
    if (lfFaceName.isEmpty())
        SetDefault();
    lfHeight = decipoints;
}

void CPrintFont::SetFaceName(const QString& name) {
    lfFaceName = CutFaceName(name);
}

bool CPrintFont::operator==(const CPrintFont& o) const {
    return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement &&
           lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic &&
           lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut &&
           lfCharSet == o.lfCharSet && lfOutPrecision == o.lfOutPrecision &&
           lfClipPrecision == o.lfClipPrecision && lfQuality == o.lfQuality &&
           lfPitchAndFamily == o.lfPitchAndFamily && lfFaceName == o.lfFaceName;
}

CPrintFont DefaultPrintFont() {
    CPrintFont font;
    font.SetDefault();
    return font;
}

QString CutFaceName(const QString& name) {
    int bytes = 0;
    int keep = 0;
    while (keep < name.size()) {
        const QChar c = name.at(keep);
        const int units = (c.isHighSurrogate() && keep + 1 < name.size()) ? 2 : 1;
        const int size = c.unicode() < 0x80 ? 1 : 2;
        if (bytes + size > CPrintFont::kFaceNameBytes)
            break;
        bytes += size;
        keep += units;
    }
    return name.left(keep);
}

} // namespace VQPrint
