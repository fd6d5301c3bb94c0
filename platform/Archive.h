#pragma once
// A binary archive with the byte layout of an MFC CArchive: little-endian integers, IEEE
// doubles, and strings with the CString length prefix (1, 3 or 7 bytes), their text in code
// page 936. Records written by the Windows build stay readable and the other way round.
//
// Reading never goes past the end of the device: a value that is not all there raises
// ArchiveException (end of file) before anything is taken. A loading archive needs a
// random-access device (a file or a buffer), whose remaining size bounds every read.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

class QIODevice;

namespace platform {

class ArchiveException : public std::runtime_error {
public:
    enum Cause { EndOfFile, WriteFailed, WrongDirection };
    ArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

class Archive {
public:
    enum Mode { Store, Load };

    // The device must be open for writing (Store) or reading (Load) and outlive the archive.
    Archive(QIODevice* device, Mode mode);

    bool IsStoring() const { return m_mode == Store; }
    bool IsLoading() const { return m_mode == Load; }
    // Bytes left to read.
    qint64 Remaining() const;

    void WriteUInt8(std::uint8_t v);
    void WriteInt16(std::int16_t v);
    void WriteUInt16(std::uint16_t v);
    void WriteInt32(std::int32_t v);
    void WriteUInt32(std::uint32_t v);
    void WriteDouble(double v);
    void WriteBytes(const char* data, qint64 size);
    // The text in code page 936 behind its length prefix.
    void WriteString(const QString& text);

    std::uint8_t ReadUInt8();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    double ReadDouble();
    QByteArray ReadBytes(qint64 size);
    // A string in code page 936, or in UTF-16 behind MFC's Unicode marker (0xFF 0xFFFE).
    QString ReadString();

    // Encodes the length prefix of a string of `length` characters.
    static QByteArray StringLengthPrefix(std::uint64_t length);

private:
    void Put(const void* data, qint64 size);
    void Get(void* data, qint64 size);
    std::uint64_t ReadStringLength(bool& unicode);

    QIODevice* m_device;
    Mode m_mode;
};

} // namespace platform
