// Amount and reading texts read exactly at a column's scale.
#include "outside/database/DecimalText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    const char* text;
    bool allowNegative;
    DecimalTextError error;
    const char* value; // the decimal read, at scale 2 (precision 8), when accepted
};

} // namespace

TEST(DecimalText, ReadsTheTextsUsersTypeAtTheColumnsScale) {
    const TextCase cases[] = {
        {"whole number", "12", false, DecimalTextError::None, "12.00"},
        {"one decimal", "12.5", false, DecimalTextError::None, "12.50"},
        {"blanks around", "  7.25 ", false, DecimalTextError::None, "7.25"},
        {"thousands separators", "1,234.5", false, DecimalTextError::None, "1234.50"},
        {"leading point", ".5", false, DecimalTextError::None, "0.50"},
        {"trailing point", "5.", false, DecimalTextError::None, "5.00"},
        {"trailing zeros beyond the scale", "3.1000", false, DecimalTextError::None, "3.10"},
        {"plus sign", "+3", false, DecimalTextError::None, "3.00"},
        {"negative zero is zero", "-0.00", false, DecimalTextError::None, "0.00"},
        {"negative where allowed", "-3.5", true, DecimalTextError::None, "-3.50"},
        {"largest whole part", "999999.99", false, DecimalTextError::None, "999999.99"},
        {"empty", "", false, DecimalTextError::Empty, nullptr},
        {"only blanks", "   ", false, DecimalTextError::Empty, nullptr},
        {"letters", "12a", false, DecimalTextError::NotNumber, nullptr},
        {"exponent", "1e3", false, DecimalTextError::NotNumber, nullptr},
        {"two points", "1.2.3", false, DecimalTextError::NotNumber, nullptr},
        {"misplaced separator", "12,34", false, DecimalTextError::NotNumber, nullptr},
        {"separator after the point", "1.234,5", false, DecimalTextError::NotNumber, nullptr},
        {"only a point", ".", false, DecimalTextError::NotNumber, nullptr},
        {"only a sign", "-", false, DecimalTextError::NotNumber, nullptr},
        {"full-width digits", "１２", false, DecimalTextError::NotNumber, nullptr},
        {"inner blank", "1 000", false, DecimalTextError::NotNumber, nullptr},
        {"negative", "-1", false, DecimalTextError::Negative, nullptr},
        {"too many decimals", "1.005", false, DecimalTextError::TooManyDecimals, nullptr},
        {"too large", "1000000", false, DecimalTextError::TooLarge, nullptr},
        {"too large behind zeros", "0001000000.5", false, DecimalTextError::TooLarge, nullptr},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        db::Decimal value;
        EXPECT_EQ(ParseDecimalText(QString::fromUtf8(c.text), 8, 2, c.allowNegative, value),
                  c.error);
        if (c.value) {
            EXPECT_EQ(value.ToString(), QString::fromUtf8(c.value));
        }
    }
}

TEST(DecimalText, SumIsExactWhereDoublesDrift) {
    DecimalSum sum(2);
    for (int i = 0; i < 10; ++i)
        sum.Add(*db::Decimal::Parse(u"0.1"));
    sum.Add(*db::Decimal::Parse(u"-0.30"));
    ASSERT_TRUE(sum.Result(18).has_value());
    EXPECT_EQ(sum.Result(18)->ToString(), QStringLiteral("0.70"));

    DecimalSum big(2);
    big.Add(*db::Decimal::Parse(u"9999999999999999.99"));
    big.Add(*db::Decimal::Parse(u"0.01"));
    EXPECT_FALSE(big.Result(18).has_value()); // 19 digits
    EXPECT_TRUE(big.Result(19).has_value());
}
