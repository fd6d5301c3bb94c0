#pragma once
// The font description print objects keep: the fields of a Windows LOGFONT, with the height
// holding the size in decipoints (tenths of a point) instead of a pixel height.
#include <QString>

namespace VQPrint {

struct CPrintFont {
    static constexpr int kFaceNameBytes = 31; // the face-name field holds 31 bytes and a NUL

    long lfHeight = 0;
    long lfWidth = 0;
    long lfEscapement = 0;
    long lfOrientation = 0;
    long lfWeight = 0;
    unsigned char lfItalic = 0;
    unsigned char lfUnderline = 0;
    unsigned char lfStrikeOut = 0;
    unsigned char lfCharSet = 0;
    unsigned char lfOutPrecision = 0;
    unsigned char lfClipPrecision = 0;
    unsigned char lfQuality = 0;
    unsigned char lfPitchAndFamily = 0;
    QString lfFaceName;

    // The application's GUI font, keeping this font's width; the height becomes decipoints at
    // the screen's vertical resolution.
    void SetDefault();
    void SetFontNum(int decipoints);
    // Names longer than the field are cut (a double-byte character is never split).
    void SetFaceName(const QString& name);

    // All fields from the height to the pitch and family, and the face name exactly.
    bool operator==(const CPrintFont& other) const;
};

// A default print font: a zeroed font on which SetDefault has run.
CPrintFont DefaultPrintFont();

// The face name as it fits the 31 bytes of the font record in code page 936 (ASCII one byte,
// every other character two).
QString CutFaceName(const QString& name);

} // namespace VQPrint
