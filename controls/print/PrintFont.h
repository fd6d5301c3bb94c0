#pragma once
// The font description print objects keep: a Windows LOGFONT whose height holds the size in
// decipoints (tenths of a point) instead of a pixel height.
#include "platform/LogFont.h"

#include <QString>

namespace VQPrint {

struct CPrintFont : LOGFONTA {
    // The application's GUI font, keeping this font's width; the height becomes decipoints at
    // the screen's vertical resolution.
    void SetDefault();
    void SetFontNum(int decipoints);
    // Stored in code page 936, cut to the record's 31 bytes at a character.
    void SetFaceName(const QString& name) { platform::SetFaceName(*this, name); }
    QString FaceName() const { return platform::FaceName(*this); }
    bool HasFaceName() const { return lfFaceName[0] != 0; }

    // All fields from the height to the pitch and family, and the face name byte for byte.
    bool operator==(const CPrintFont& other) const;
};

// A default print font: a zeroed font on which SetDefault has run.
CPrintFont DefaultPrintFont();

} // namespace VQPrint
