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

TEST(Decimal, ArithmeticIsExactAndRoundsOnceWhereDigitsDoNotFit) {
    enum Op { Add, Subtract, Multiply, Divide };
    const struct {
        const char* a;
        Op op;
        const char* b;
        const char* result; // nullptr: overflow
    } cases[] = {
        {"0.1", Add, "0.2", "0.3"},
        {"1234567890123456.78", Add, "1234567890123456.78", "2469135780246913.56"},
        {"1.50", Add, "-1.5", "0.00"},
        {"-0.01", Subtract, "0.005", "-0.015"},
        {"12345678901234.5678", Subtract, "12345678901234.5679", "-0.0001"},
        {"1.25", Multiply, "-0.2", "-0.250"},
        {"79228162514264337593543950335", Add, "1", nullptr},
        {"7922816251426433759354395.0335", Add, "0.00001", "7922816251426433759354395.0335"},
        {"0.0000000000000000000000000001", Multiply, "0.5", "0.0000000000000000000000000001"},
        {"999999999999999.9999", Multiply, "999999999999999.9999", nullptr},
        {"99999999999999.9999", Multiply, "99999999999999.9999", "9999999999999999980000000000"},
        {"1.5000", Divide, "3", "0.5000"},
        {"3.5", Divide, "2", "1.75"},
        {"1", Divide, "3", "0.3333333333333333333333333333"},
        {"-2", Divide, "3", "-0.6666666666666666666666666667"},
        {"5", Divide, "3", "1.6666666666666666666666666667"},
        {"1.5", Divide, "0.5", "3"},
        {"79228162514264337593543950335", Divide, "0.1", nullptr},
    };
    for (const auto& c : cases) {
        const Decimal a = *Decimal::Parse(QString::fromLatin1(c.a));
        const Decimal b = *Decimal::Parse(QString::fromLatin1(c.b));
        auto run = [&] {
            switch (c.op) {
            case Add:
                return Decimal::Add(a, b);
            case Subtract:
                return Decimal::Subtract(a, b);
            case Multiply:
                return Decimal::Multiply(a, b);
            default:
                return Decimal::Divide(a, b);
            }
        };
        if (!c.result) {
            EXPECT_THROW(run(), db::ComError) << c.a << " " << c.op << " " << c.b;
            continue;
        }
        EXPECT_EQ(run().ToString(), QString::fromLatin1(c.result))
            << c.a << " " << c.op << " " << c.b;
    }
    try {
        Decimal::Divide(Decimal::FromInt(1), Decimal());
        ADD_FAILURE() << "divided by zero";
    } catch (const db::ComError& e) {
        EXPECT_EQ(e.Error(), db::DISP_E_DIVBYZERO);
    }
}
