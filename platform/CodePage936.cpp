#include "platform/CodePage936.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert code page 936");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns the number of input bytes that could not be read
    // at the point where it stopped (0 when all was converted).
    size_t Run(const char*& in, size_t& inLeft, QByteArray& out) {
        char buffer[256];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(m_cd, const_cast<char**>(&in), &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return inLeft;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence that begins with this byte (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QByteArray ToCodePage936(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const char* in = utf8.constData();
    size_t left = static_cast<size_t>(utf8.size());
    QByteArray out;
    Converter conv("CP936", "UTF-8");
    while (conv.Run(in, left, out) > 0) {
        out.append('?');
        size_t skip = std::min(left, Utf8Length(static_cast<unsigned char>(*in)));
        in += skip;
        left -= skip;
    }
    return out;
}

QString FromCodePage936(const QByteArray& bytes) {
    const char* in = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    QByteArray utf8;
    Converter conv("UTF-8", "CP936");
    while (conv.Run(in, left, utf8) > 0) {
        utf8.append("\xEF\xBF\xBD");
        ++in;
        --left;
    }
    return QString::fromUtf8(utf8);
}

} // namespace platform
