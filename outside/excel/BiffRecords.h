#pragma once
// The records of a BIFF8 workbook stream: walking them in place, and reading their fields and
// texts across the CONTINUE records that carry the rest of a long record.
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>
#include <cstdint>

namespace excel {

enum Record : uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kDateMode = 0x0022,
    kBoundSheet = 0x0085,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kColInfo = 0x007D,
    kFormula = 0x0006,
    kString = 0x0207,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kRk = 0x027E,
    kLabelSst = 0x00FD,
    kRString = 0x00D6,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
};

using Segments = QVarLengthArray<QByteArrayView, 4>;

// Walks the records from a position of the stream.
class RecordWalker {
public:
    RecordWalker(QByteArrayView stream, qsizetype at) : m_stream(stream), m_at(at) {}

    // The next record; false at the end of the stream, or on a record that runs past it
    // (then damaged()).
    bool Next();
    // The data of the record and of the CONTINUE records after it, which it then skips.
    Segments WithContinues();

    uint16_t type = 0;
    QByteArrayView data;
    qsizetype start = 0; // where the record begins in the stream
    qsizetype End() const { return m_at; }
    bool damaged() const { return m_damaged; }

private:
    QByteArrayView m_stream;
    qsizetype m_at;
    bool m_damaged = false;
};

// Reads a record's fields in order across its segments; each read fails at the end of the
// data, so a short record never reads beyond its own bytes.
class RecordReader {
public:
    explicit RecordReader(const Segments& segments) : m_segments(segments) {}

    bool U8(uint8_t& v);
    bool U16(uint16_t& v);
    bool U32(uint32_t& v);
    bool Skip(qsizetype n);
    // A text with a 16-bit (or, for sheet names, 8-bit) character count, its option flags,
    // its characters (each run of them compressed or not, a new flags byte at the start of
    // every CONTINUE that carries some), its formatting runs and its phonetic data.
    bool String(QString& text, bool shortCount = false);

private:
    bool Bytes(char* out, qsizetype n);
    bool AtSegmentEnd();

    Segments m_segments;
    qsizetype m_segment = 0;
    qsizetype m_at = 0;
};

} // namespace excel
