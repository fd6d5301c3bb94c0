/*
 * Carries fonts between three forms: a QFont for painting, the LOGFONTA record, and the 60 bytes
 * of that record in an Archive. LogFontOf and ToQFont convert to and from Qt, and both pass the
 * face name through SetFaceName or FaceName, which handle code page 936. WriteLogFont and
 * ReadLogFont must agree on field order and offsets, since nothing in the bytes names a field.
 */
#include "platform/LogFont.h"

#include "platform/Archive.h"
#include "platform/CodePage936.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

QString FaceName(const LOGFONTA& font) {
    const char* name = font.lfFaceName;
    // The length stops at 32 because a name read raw from an archive may fill the whole field
    // without a terminating zero.
    return FromCodePage936(QByteArray(name, static_cast<qsizetype>(strnlen(name, 32))));
}

void SetFaceName(LOGFONTA& font, const QString& name) {
    QString cut = name;
    QByteArray bytes = ToCodePage936(cut);
    // Chops UTF-16 units off the end and encodes again, so a two-byte character is never split.
    // Sixteen Chinese characters take 32 bytes; one chop leaves 15 characters in 30 bytes.
    while (bytes.size() > 31) {
        cut.chop(1);
        bytes = ToCodePage936(cut);
    }
    // Clearing first supplies the terminating zero and removes the tail of a longer earlier name.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, bytes.constData(), static_cast<size_t>(bytes.size()));
}

LOGFONTA LogFontOf(const QFont& font) {
    LOGFONTA lf;
    lf.lfHeight = QFontMetrics(font).height();
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = GB2312_CHARSET;
    SetFaceName(lf, font.family());
    return lf;
}

QFont ToQFont(const LOGFONTA& lf) {
    QFont font = QGuiApplication::font();
    const QString face = FaceName(lf);
    if (!face.isEmpty())
        font.setFamily(face);
    // A height of 0 matches neither branch and keeps the size of the application font.
    if (lf.lfHeight < 0) {
        font.setPixelSize(std::clamp(-lf.lfHeight, 1, 4096));
    } else if (lf.lfHeight > 0) {
        // A cell height: scale the character height so that ascent + descent fit it.
        const int cell = std::min(lf.lfHeight, 4096);
        // Measures the font at the cell size, then shrinks it in proportion: a cell of 20 that
        // measures 25 gives 20 * 20 / 25 = 16 pixels.
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        if (measured > 0)
            font.setPixelSize(std::max(
                1, static_cast<int>(std::lround(static_cast<double>(cell) * cell / measured))));
    }
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    else
        font.setWeight(QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

void WriteLogFont(Archive& ar, const LOGFONTA& lf) {
    ar.WriteInt32(lf.lfHeight);
    ar.WriteInt32(lf.lfWidth);
    ar.WriteInt32(lf.lfEscapement);
    ar.WriteInt32(lf.lfOrientation);
    ar.WriteInt32(lf.lfWeight);
    // These eight bytes follow the five integers in the order of the struct; ReadLogFont lists the
    // same order.
    const std::uint8_t flags[8] = {lf.lfItalic,  lf.lfUnderline,     lf.lfStrikeOut,
                                   lf.lfCharSet, lf.lfOutPrecision,  lf.lfClipPrecision,
                                   lf.lfQuality, lf.lfPitchAndFamily};
    ar.WriteBytes(reinterpret_cast<const char*>(flags), 8);
    ar.WriteBytes(lf.lfFaceName, 32);
}

LOGFONTA ReadLogFont(Archive& ar) {
    // Taken in one piece, so that a short archive leaves nothing half read.
    const QByteArray raw = ar.ReadBytes(60);
    const char* p = raw.constData();
    LOGFONTA lf;
    // Integers lie at offsets 0 to 16, little-endian on any host, the flag bytes at 20 to 27 and
    // the face name at 28 to 59.
    lf.lfHeight = qFromLittleEndian<std::int32_t>(p);
    lf.lfWidth = qFromLittleEndian<std::int32_t>(p + 4);
    lf.lfEscapement = qFromLittleEndian<std::int32_t>(p + 8);
    lf.lfOrientation = qFromLittleEndian<std::int32_t>(p + 12);
    lf.lfWeight = qFromLittleEndian<std::int32_t>(p + 16);
    std::uint8_t* flags[8] = {&lf.lfItalic,  &lf.lfUnderline,     &lf.lfStrikeOut,
                              &lf.lfCharSet, &lf.lfOutPrecision,  &lf.lfClipPrecision,
                              &lf.lfQuality, &lf.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *flags[i] = static_cast<std::uint8_t>(p[20 + i]);
    std::memcpy(lf.lfFaceName, p + 28, 32);
    return lf;
}

} // namespace platform
