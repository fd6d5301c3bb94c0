#include "platform/LogFont.h"
#include "platform/Archive.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray StoredFont(const LOGFONTA& lf) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::Archive ar(&buffer, platform::Archive::Store);
    platform::WriteLogFont(ar, lf);
    return bytes;
}

} // namespace

TEST(LogFont, IsStoredAsSixtyBytesInWindowsLayout) {
    LOGFONTA lf;
    lf.lfHeight = -12;
    lf.lfEscapement = 900;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = platform::GB2312_CHARSET;
    lf.lfPitchAndFamily = 0x22;
    platform::SetFaceName(lf, QStringLiteral("宋体"));

    const QByteArray bytes = StoredFont(lf);
    ASSERT_EQ(bytes.size(), 60);
    EXPECT_EQ(bytes.left(28).toHex(), QByteArray("f4ffffff"
                                                 "00000000"
                                                 "84030000"
                                                 "00000000"
                                                 "bc020000"
                                                 "01000086"
                                                 "00000022"));
    // The face name in code page 936, every byte after it zero.
    EXPECT_EQ(bytes.mid(28, 4).toHex(), QByteArray("cbcecce5"));
    EXPECT_EQ(bytes.mid(32), QByteArray(28, '\0'));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::Archive ar(&buffer, platform::Archive::Load);
    const LOGFONTA back = platform::ReadLogFont(ar);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&back), 60),
              QByteArray(reinterpret_cast<const char*>(&lf), 60));
}

TEST(LogFont, ShortArchiveLeavesFontUnread) {
    QBuffer buffer;
    buffer.setData(QByteArray(59, '\1'));
    buffer.open(QIODevice::ReadOnly);
    platform::Archive ar(&buffer, platform::Archive::Load);
    EXPECT_THROW(platform::ReadLogFont(ar), platform::ArchiveException);
    EXPECT_EQ(ar.Remaining(), 59);
}

TEST(LogFont, FaceNameIsCutAtACharacterAndReadWithoutTerminator) {
    LOGFONTA lf;
    platform::SetFaceName(lf, QString(20, QChar(0x4E2D))); // 40 bytes in code page 936
    EXPECT_EQ(platform::FaceName(lf), QString(15, QChar(0x4E2D)));
    EXPECT_EQ(lf.lfFaceName[30], '\0');

    std::memset(lf.lfFaceName, 'a', 32); // a record without a terminator
    EXPECT_EQ(platform::FaceName(lf), QString(32, QLatin1Char('a')));
}

TEST(LogFont, ConvertsToQFont) {
    LOGFONTA lf;
    lf.lfHeight = -16;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    platform::SetFaceName(lf, QStringLiteral("WenQuanYi Micro Hei"));
    QFont font = platform::ToQFont(lf);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(font.family(), QStringLiteral("WenQuanYi Micro Hei"));

    // A positive height is the cell: ascent and descent together.
    lf.lfHeight = 20;
    EXPECT_NEAR(QFontMetrics(platform::ToQFont(lf)).height(), 20, 1);
}

TEST(LogFont, OfQFontHasPositiveCellHeight) {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    LOGFONTA lf = platform::LogFontOf(font);
    EXPECT_EQ(lf.lfHeight, QFontMetrics(font).height());
    EXPECT_GT(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(platform::FaceName(lf), QStringLiteral("WenQuanYi Micro Hei"));
}
