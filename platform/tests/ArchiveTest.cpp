#include "platform/Archive.h"
#include "platform/CodePage936.h"

#include <QBuffer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using platform::Archive;
using platform::ArchiveException;

namespace {

QByteArray Stored(const std::function<void(Archive&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(&buffer, Archive::Store);
    write(ar);
    return bytes;
}

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Reads from a copy of the bytes; the reader sees where the archive stands afterwards.
struct Loader {
    explicit Loader(const QByteArray& bytes)
        : data(bytes), buffer(&data), ar(&buffer, Archive::Load) {
        buffer.open(QIODevice::ReadOnly);
    }
    QByteArray data;
    QBuffer buffer;
    Archive ar;
};

// A device that takes only so many bytes, then refuses every write.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 capacity) : m_left(capacity) { open(WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override {
        if (len > m_left)
            return -1;
        m_left -= len;
        return len;
    }

private:
    qint64 m_left;
};

} // namespace

TEST(Archive, WritesLittleEndianValues) {
    QByteArray bytes = Stored([](Archive& ar) {
        ar.WriteInt16(-2);
        ar.WriteInt32(7);
        ar.WriteUInt8(0xFF);
        ar.WriteDouble(1.0);
    });
    EXPECT_EQ(bytes, Hex("feff"
                         "07000000"
                         "ff"
                         "000000000000f03f"));

    Loader in(bytes);
    EXPECT_EQ(in.ar.ReadInt16(), -2);
    EXPECT_EQ(in.ar.ReadInt32(), 7);
    EXPECT_EQ(in.ar.ReadUInt8(), 0xFF);
    EXPECT_EQ(in.ar.ReadDouble(), 1.0);
    EXPECT_EQ(in.ar.Remaining(), 0);
}

TEST(Archive, StringLengthPrefixTakesOneThreeOrSevenBytes) {
    struct Case {
        std::uint64_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {254, "fe"},
        {255, "ffff00"},
        {0xFFFD, "fffdff"},
        {0xFFFE, "ffffff"
                 "feff0000"},
        {0x123456, "ffffff"
                   "56341200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Archive::StringLengthPrefix(c.length).toHex(), QByteArray(c.prefix)) << c.length;
}

TEST(Archive, LongStringsRoundTripThroughEachPrefixForm) {
    for (int length : {254, 255, 0xFFFD, 0xFFFE, 70000}) {
        const QString text(length, QLatin1Char('a'));
        QByteArray bytes = Stored([&](Archive& ar) { ar.WriteString(text); });
        Loader in(bytes);
        EXPECT_EQ(in.ar.ReadString(), text) << length;
        EXPECT_EQ(in.ar.Remaining(), 0) << length;
    }
}

TEST(Archive, ChineseTextIsStoredInCodePage936) {
    QByteArray bytes = Stored([](Archive& ar) { ar.WriteString(QStringLiteral("中文A")); });
    EXPECT_EQ(bytes, Hex("05"
                         "d6d0cec4"
                         "41"));
    Loader in(bytes);
    EXPECT_EQ(in.ar.ReadString(), QStringLiteral("中文A"));
}

TEST(Archive, CharacterOutsideCodePage936BecomesQuestionMark) {
    // A Hangul syllable and an emoji have no code page 936 form.
    EXPECT_EQ(platform::ToCodePage936(QStringLiteral("a한b😀c")), QByteArray("a?b?c"));
    EXPECT_EQ(platform::FromCodePage936(Hex("41d6")), QStringLiteral("A\uFFFD"));
}

TEST(Archive, ReadsStringBehindUnicodeMarker) {
    // 0xFF 0xFFFE marks wide characters; the length starts again after it.
    Loader in(Hex("fffeff"
                  "02"
                  "2d4e"
                  "8765"
                  "ff"));
    EXPECT_EQ(in.ar.ReadString(), QStringLiteral("中文"));
    EXPECT_EQ(in.ar.ReadUInt8(), 0xFF);

    Loader longer(Hex("fffeff"
                      "ff"
                      "0001") +
                  QByteArray(2 * 256, 'a'));
    EXPECT_EQ(longer.ar.ReadString().size(), 256);
}

TEST(Archive, ShortValueRaisesEndOfFileAndTakesNothing) {
    Loader in(Hex("010203"));
    try {
        in.ar.ReadInt32();
        FAIL() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::EndOfFile);
    }
    EXPECT_EQ(in.ar.Remaining(), 3);
    EXPECT_EQ(in.ar.ReadInt16(), 0x0201);
}

TEST(Archive, StringLongerThanTheRestIsRefusedBeforeItIsRead) {
    const QByteArray cases[] = {
        Hex("05"
            "41424344"), // one byte short
        Hex("ffffff"
            "ffffff7f"
            "41"), // two gigabytes claimed
        Hex("ffffff"
            "ffffffff"
            "ffffffff"
            "ffffffff"), // the 64-bit form
        Hex("fffeff"
            "03"
            "41004200"), // wide characters, one short
        Hex("ff"),       // prefix cut off
    };
    for (const QByteArray& bytes : cases) {
        Loader in(bytes);
        EXPECT_THROW(in.ar.ReadString(), ArchiveException) << bytes.toHex().constData();
    }
}

TEST(Archive, FailedWriteIsReported) {
    FailingDevice device(5);
    Archive ar(&device, Archive::Store);
    ar.WriteInt32(1);
    try {
        ar.WriteInt32(2);
        FAIL() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::WriteFailed);
    }
}

TEST(Archive, WrongDirectionIsRefused) {
    Loader in(Hex("00000000"));
    EXPECT_THROW(in.ar.WriteInt32(1), ArchiveException);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive out(&buffer, Archive::Store);
    EXPECT_THROW(out.ReadInt32(), ArchiveException);
}
