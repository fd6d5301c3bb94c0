/*
 * Moves integers, doubles, byte runs and strings between memory and a device in a fixed
 * little-endian layout. Writes end in Put and reads in Get, which check the direction and the size
 * and turn a failure into an ArchiveException. Strings travel as a length prefix of growing width
 * followed by their bytes, so StringLengthPrefix and ReadStringLength must agree on the escape
 * values. Nothing in the stream tells one value from the next: a reader has to ask for them in the
 * order and width in which they were written.
 */
#include "platform/Archive.h"

#include "platform/CodePage936.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace platform {

Archive::Archive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode) {}

qint64 Archive::Remaining() const {
    return m_mode == Load ? m_device->bytesAvailable() : 0;
}

void Archive::Put(const void* data, qint64 size) {
    if (m_mode != Store)
        throw ArchiveException(ArchiveException::WrongDirection, "archive is not storing");
    // Size 0 skips the device, which lets an empty string write its prefix and no body.
    if (size > 0 && m_device->write(static_cast<const char*>(data), size) != size)
        throw ArchiveException(ArchiveException::WriteFailed, "archive write failed");
}

void Archive::Get(void* data, qint64 size) {
    if (m_mode != Load)
        throw ArchiveException(ArchiveException::WrongDirection, "archive is not loading");
    // Checked before the read, so a value that is not all there leaves the device's position where
    // it was.
    if (size > Remaining())
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of archive");
    if (size > 0 && m_device->read(static_cast<char*>(data), size) != size)
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of archive");
}

void Archive::WriteUInt8(std::uint8_t v) {
    Put(&v, 1);
}
void Archive::WriteInt16(std::int16_t v) {
    WriteUInt16(static_cast<std::uint16_t>(v));
}
void Archive::WriteUInt16(std::uint16_t v) {
    unsigned char b[2];
    qToLittleEndian(v, b);
    Put(b, 2);
}
void Archive::WriteInt32(std::int32_t v) {
    WriteUInt32(static_cast<std::uint32_t>(v));
}
void Archive::WriteUInt32(std::uint32_t v) {
    unsigned char b[4];
    qToLittleEndian(v, b);
    Put(b, 4);
}
void Archive::WriteDouble(double v) {
    std::uint64_t bits;
    // Copying the bit pattern keeps every double exact, NaN and negative zero included, and avoids
    // reading it through a pointer of another type.
    std::memcpy(&bits, &v, 8);
    unsigned char b[8];
    qToLittleEndian(bits, b);
    Put(b, 8);
}
void Archive::WriteBytes(const char* data, qint64 size) {
    Put(data, size);
}

QByteArray Archive::StringLengthPrefix(std::uint64_t length) {
    QByteArray out;
    auto add = [&out](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Examples: 254 gives FE; 255 gives FF FF 00; 65534 gives FF FF FF FE FF 00 00. The two-byte
    // form stops short of 0xFFFE because the reader takes that value as the Unicode marker.
    if (length < 0xFF) {
        add(length, 1);
    } else if (length < 0xFFFE) {
        add(0xFF, 1);
        add(length, 2);
    } else if (length < 0xFFFFFFFFu) {
        add(0xFF, 1);
        add(0xFFFF, 2);
        add(length, 4);
    } else {
        add(0xFF, 1);
        add(0xFFFF, 2);
        add(0xFFFFFFFFu, 4);
        add(length, 8);
    }
    return out;
}

void Archive::WriteString(const QString& text) {
    const QByteArray bytes = ToCodePage936(text);
    // The prefix counts converted bytes, not characters: two Chinese characters make four bytes
    // and the prefix 04.
    const QByteArray prefix = StringLengthPrefix(static_cast<std::uint64_t>(bytes.size()));
    Put(prefix.constData(), prefix.size());
    Put(bytes.constData(), bytes.size());
}

std::uint8_t Archive::ReadUInt8() {
    std::uint8_t v;
    Get(&v, 1);
    return v;
}
std::int16_t Archive::ReadInt16() {
    return static_cast<std::int16_t>(ReadUInt16());
}
std::uint16_t Archive::ReadUInt16() {
    unsigned char b[2];
    Get(b, 2);
    return qFromLittleEndian<std::uint16_t>(b);
}
std::int32_t Archive::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}
std::uint32_t Archive::ReadUInt32() {
    unsigned char b[4];
    Get(b, 4);
    return qFromLittleEndian<std::uint32_t>(b);
}
double Archive::ReadDouble() {
    unsigned char b[8];
    Get(b, 8);
    std::uint64_t bits = qFromLittleEndian<std::uint64_t>(b);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
QByteArray Archive::ReadBytes(qint64 size) {
    // Refused before the buffer is allocated, so a damaged size cannot ask for more memory than
    // the device has bytes. A negative size must stop here, since Get would let it pass.
    if (size < 0 || size > Remaining())
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of archive");
    QByteArray out(size, Qt::Uninitialized);
    Get(out.data(), size);
    return out;
}

std::uint64_t Archive::ReadStringLength(bool& unicode) {
    unicode = false;
    std::uint8_t b = ReadUInt8();
    if (b < 0xFF)
        return b;
    std::uint16_t w = ReadUInt16();
    if (w == 0xFFFE) {
        // MFC marks a string of wide characters this way and starts the length anew.
        unicode = true;
        b = ReadUInt8();
        if (b < 0xFF)
            return b;
        w = ReadUInt16();
    }
    if (w < 0xFFFF)
        return w;
    std::uint32_t d = ReadUInt32();
    if (d < 0xFFFFFFFFu)
        return d;
    // The low half is stored first; two separate statements fix the order of the two reads.
    std::uint64_t q = static_cast<std::uint64_t>(ReadUInt32());
    q |= static_cast<std::uint64_t>(ReadUInt32()) << 32;
    return q;
}

QString Archive::ReadString() {
    bool unicode = false;
    const std::uint64_t length = ReadStringLength(unicode);
    const std::uint64_t remaining = static_cast<std::uint64_t>(Remaining());
    const std::uint64_t charSize = unicode ? 2 : 1;
    // Dividing avoids the overflow that length * 2 could have with a 64-bit length. With 10 bytes
    // left, 5 wide characters pass and 6 are refused.
    if (length > remaining / charSize)
        throw ArchiveException(ArchiveException::EndOfFile, "string runs past end of archive");
    const QByteArray bytes = ReadBytes(static_cast<qint64>(length * charSize));
    if (!unicode)
        return FromCodePage936(bytes);
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    // The length counts UTF-16 units, so a surrogate pair simply arrives as two of them.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<std::uint16_t>(bytes.constData() + 2 * i));
    return text;
}

} // namespace platform
