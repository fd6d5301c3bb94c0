#include "platform/db/Decimal.h"
#include "platform/db/ComError.h"

#include <gtest/gtest.h>

using db::Decimal;

TEST(Decimal, TextRoundTripKeepsEveryDigitAndTheScale) {
    for (const char* text :
         {"0", "12.50", "-0.005", "1234567890123456789012345678", "7922816251426433759354395.0335",
          "-0.0000000000000000000000000001", "100"}) {
        const auto d = Decimal::Parse(QString::fromLatin1(text));
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(d->ToString(), QString::fromLatin1(text));
    }
}

TEST(Decimal, ParseRefusesWhatIsNoNumberOrTooLarge) {
    for (const char* text :
         {"", "abc", "1,234", "12.5x", "-", ".", "79228162514264337593543950336"})
        EXPECT_FALSE(Decimal::Parse(QString::fromLatin1(text))) << text;
    EXPECT_EQ(Decimal::Parse(u" +1.5e2 ")->ToString(), QStringLiteral("150"));
    EXPECT_EQ(Decimal::Parse(u".5")->ToString(), QStringLiteral("0.5"));
}

TEST(Decimal, RescaleRoundsHalfAwayFromZeroAndComparesNumerically) {
    EXPECT_EQ(Decimal::Parse(u"1.235")->Rescaled(2).ToString(), QStringLiteral("1.24"));
    EXPECT_EQ(Decimal::Parse(u"-1.235")->Rescaled(2).ToString(), QStringLiteral("-1.24"));
    EXPECT_EQ(Decimal::Parse(u"1.5")->Rescaled(3).ToString(), QStringLiteral("1.500"));
    EXPECT_EQ(*Decimal::Parse(u"1.50"), *Decimal::Parse(u"1.5"));
    EXPECT_LT(*Decimal::Parse(u"-2"), *Decimal::Parse(u"-1.99"));
    EXPECT_LT(*Decimal::Parse(u"0.1"), *Decimal::Parse(u"0.11"));
    EXPECT_EQ(*Decimal::Parse(u"-0"), *Decimal::Parse(u"0.00"));
    EXPECT_THROW(Decimal::Parse(u"79228162514264337593543950335")->Rescaled(1), db::ComError);
}

TEST(Decimal, FromDoubleKeepsFifteenSignificantDigits) {
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), QStringLiteral("0.1"));
    EXPECT_EQ(Decimal::FromDouble(12345.67).ToString(), QStringLiteral("12345.67"));
    EXPECT_EQ(Decimal::FromDouble(-1e20).ToString(), QStringLiteral("-100000000000000000000"));
    EXPECT_DOUBLE_EQ(Decimal::Parse(u"-12.25")->ToDouble(), -12.25);
}
