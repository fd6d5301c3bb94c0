#pragma once
// The Windows LOGFONTA: 60 bytes, kept raw in stored records. Painting converts it to a QFont;
// the escapement (tenths of a degree, counter-clockwise) is left to the painter's rotation.
#include <QFont>
#include <QString>
#include <cstdint>

struct LOGFONTA {
    std::int32_t lfHeight = 0; // > 0 cell height, < 0 character height, in pixels
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0; // 400 normal, 700 bold, 0 default
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {}; // code page 936, zero terminated
};
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored as 60 raw bytes");

namespace platform {

class Archive;

constexpr std::uint8_t GB2312_CHARSET = 134;

QString FaceName(const LOGFONTA& font);
// Stores the name in code page 936, cut at a character to fit 31 bytes, the rest zero-filled.
void SetFaceName(LOGFONTA& font, const QString& name);

// The LOGFONT of a Qt font, with the cell height as a positive lfHeight.
LOGFONTA LogFontOf(const QFont& font);
QFont ToQFont(const LOGFONTA& font);

// The 60 bytes in the Windows layout.
void WriteLogFont(Archive& ar, const LOGFONTA& font);
LOGFONTA ReadLogFont(Archive& ar);

} // namespace platform
