/*
 * Translates file names between the system's bytes and QString without loss, and builds absolute
 * names and file checks on that. Decoding takes one valid UTF-8 sequence at a time and turns a
 * byte that fits none into a lone low surrogate; encoding reverses this. Names from these
 * functions should go back to the system through FileNameToSystem, since an ordinary UTF-8
 * conversion does not know the escape.
 */
#include "platform/FileNames.h"

#include <QDir>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at i and its code point; 0 when it is not valid.
int Utf8Sequence(const QByteArray& bytes, qsizetype i, char32_t& code) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    int length;
    char32_t minimum;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum rejects overlong forms: C0 80 would decode to 0, below 0x80. Accepting it
        // would write back a different, shorter byte string.
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Encoded surrogates are refused too, so they cannot be confused with the escapes made from
    // single bytes.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString FileNameFromSystem(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = Utf8Sequence(bytes, i, code);
        if (length == 0) {
            // ASCII bytes are always valid, so only 0x80 to 0xFF come here: E9 becomes U+DCE9.
            // Just one byte is consumed, and the next may start a valid sequence.
            name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        const char32_t one[] = {code};
        name += QString::fromUcs4(one, 1);
        i += length;
    }
    return name;
}

QByteArray FileNameToSystem(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A low surrogate inside a real pair must not count as an escape: U+1F480 is D83D DC80,
        // and its second half lies in the escape range.
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
                          QChar::isLowSurrogate(name[i + 1].unicode());
        if (!pair && unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += char(unit - kEscapeBase);
            continue;
        }
        bytes += QString(name.constData() + i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
    }
    return bytes;
}

QString AbsoluteFileName(const QString& name) {
    if (name.startsWith(u'/'))
        return QDir::cleanPath(name);
    // With a null buffer getcwd allocates the result, which is why it is freed here; free accepts
    // the null of a failed call.
    char* here = ::getcwd(nullptr, 0);
    const QString folder = here ? FileNameFromSystem(QByteArray(here)) : QString();
    ::free(here);
    return QDir::cleanPath(folder + u'/' + name);
}

bool IsExistingFile(const QString& name) {
    struct stat st;
    return !name.isEmpty() && ::stat(FileNameToSystem(name).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

} // namespace platform
