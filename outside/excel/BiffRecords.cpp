#include "outside/excel/BiffRecords.h"

#include "outside/excel/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace excel {

bool RecordWalker::Next() {
    if (m_at + 4 > m_stream.size())
        return false;
    type = excel::U16(m_stream, m_at);
    const uint16_t length = excel::U16(m_stream, m_at + 2);
    if (m_at + 4 + length > m_stream.size()) {
        m_damaged = true;
        return false;
    }
    start = m_at;
    data = m_stream.sliced(m_at + 4, length);
    m_at += 4 + length;
    return true;
}

Segments RecordWalker::WithContinues() {
    Segments segments;
    segments.push_back(data);
    while (m_at + 4 <= m_stream.size() && excel::U16(m_stream, m_at) == kContinue) {
        const uint16_t length = excel::U16(m_stream, m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            break; // Next() finds the damage
        segments.push_back(m_stream.sliced(m_at + 4, length));
        m_at += 4 + length;
    }
    return segments;
}

bool RecordReader::AtSegmentEnd() {
    return m_at >= m_segments[m_segment].size();
}

bool RecordReader::Bytes(char* out, qsizetype n) {
    while (n > 0) {
        if (AtSegmentEnd()) {
            if (m_segment + 1 >= m_segments.size())
                return false;
            ++m_segment;
            m_at = 0;
            continue;
        }
        const QByteArrayView seg = m_segments[m_segment];
        const qsizetype take = std::min(n, seg.size() - m_at);
        if (out) {
            std::memcpy(out, seg.data() + m_at, static_cast<size_t>(take));
            out += take;
        }
        m_at += take;
        n -= take;
    }
    return true;
}

bool RecordReader::U8(uint8_t& v) {
    char c;
    if (!Bytes(&c, 1))
        return false;
    v = static_cast<uint8_t>(c);
    return true;
}

bool RecordReader::U16(uint16_t& v) {
    char b[2];
    if (!Bytes(b, 2))
        return false;
    v = excel::U16(QByteArrayView(b, 2), 0);
    return true;
}

bool RecordReader::U32(uint32_t& v) {
    char b[4];
    if (!Bytes(b, 4))
        return false;
    v = excel::U32(QByteArrayView(b, 4), 0);
    return true;
}

bool RecordReader::Skip(qsizetype n) {
    return Bytes(nullptr, n);
}

bool RecordReader::String(QString& text, bool shortCount) {
    text.clear();
    uint16_t count = 0;
    if (shortCount) {
        uint8_t c = 0;
        if (!U8(c))
            return false;
        count = c;
    } else if (!U16(count)) {
        return false;
    }
    uint8_t flags = 0;
    if (!U8(flags))
        return false;
    uint16_t runs = 0;
    uint32_t phonetic = 0;
    if ((flags & 0x08) && !U16(runs))
        return false;
    if ((flags & 0x04) && !U32(phonetic))
        return false;
    text = QString(count, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype left = count;
    bool wide = flags & 0x01;
    while (left > 0) {
        if (AtSegmentEnd()) {
            // The characters go on in the next CONTINUE, which says anew how they are stored.
            if (m_segment + 1 >= m_segments.size())
                return false;
            ++m_segment;
            m_at = 0;
            uint8_t next = 0;
            if (!U8(next))
                return false;
            wide = next & 0x01;
            continue;
        }
        const QByteArrayView seg = m_segments[m_segment];
        const qsizetype width = wide ? 2 : 1;
        const qsizetype take = std::min(left, (seg.size() - m_at) / width);
        if (take == 0) // half a wide character at the end of a segment
            return false;
        const auto* p = reinterpret_cast<const uint8_t*>(seg.data() + m_at);
        for (qsizetype i = 0; i < take; ++i)
            out[i] = wide ? QChar(static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8))
                          : QChar(static_cast<char16_t>(p[i]));
        out += take;
        left -= take;
        m_at += take * width;
    }
    return Skip(4 * static_cast<qsizetype>(runs)) && Skip(phonetic);
}

} // namespace excel
