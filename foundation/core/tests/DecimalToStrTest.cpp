/*
 * Pins the text forms of exact decimals and of texts quoted for SQL. A decimal is built from
 * mantissa, scale and sign, then written with a chosen number of decimals, optionally without
 * trailing zeros and with thousands separators. Surplus digits are cut, so 1.9999 gives 1.99, and
 * a mantissa of more than 64 bits has to come out with every digit.
 */
#include "foundation/core/FieldHelpers.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    // The value is mantissa / 10^scale: 1234567 with scale 2 is 12345.67.
    std::uint64_t mantissa;
    int scale;
    bool negative;
    // -1 keeps the stored scale: 12500 at scale 4 gives 1.2500.
    short decimals;
    bool trim, thousands;
    const char* text;
};

TEST(DecimalToStr, WritesDigitsCutNeverRounded) {
    const Case cases[] = {
        {"separators", 1234567, 2, false, 2, false, true, "12,345.67"},
        {"pads zeros", 1000, 0, false, 2, false, true, "1,000.00"},
        {"trimmed", 1000, 0, false, 2, true, true, "1,000"},
        {"cut to zero", 5, 3, false, 2, false, false, "0.00"},
        {"cut and trimmed", 5, 3, false, 2, true, false, "0"},
        {"negative cut to zero", 1, 3, true, 2, false, false, "-0.00"},
        {"as stored", 12500, 4, false, -1, false, false, "1.2500"},
        {"no decimals", 12500, 4, false, 0, false, false, "1"},
        {"zero", 0, 0, false, 2, false, false, "0.00"},
        {"cut, not rounded", 19999, 4, false, 2, false, false, "1.99"},
        {"more decimals than scale", 15, 1, false, 3, false, false, "1.500"},
        {"short leading zeros", 7, 2, false, -1, false, false, "0.07"},
        {"a million", 123456789, 2, true, -1, false, true, "-1,234,567.89"},
        {"three digits, no separator", 999, 0, false, -1, false, true, "999"},
        {"trim keeps significant digits", 120500, 4, false, -1, true, false, "12.05"},
    };
    for (const Case& c : cases) {
        // The first argument holds the upper 32 bits of the 96-bit mantissa, zero here because
        // these cases fit in 64 bits.
        const db::Decimal value(0, c.mantissa, c.scale, c.negative);
        EXPECT_EQ(DecimalToStr(value, c.decimals, c.trim, c.thousands), QString(c.text)) << c.what;
    }
}

TEST(DecimalToStr, KeepsEveryDigitOfThe96BitMantissa) {
    // 2^96 - 1 = 79228162514264337593543950335
    const db::Decimal max(0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull, 10, false);
    EXPECT_EQ(DecimalToStr(max, -1, false, false), "7922816251426433759.3543950335");
    EXPECT_EQ(DecimalToStr(max, 2, false, true), "7,922,816,251,426,433,759.35");
    const db::Decimal tiny(0, 1, 28, false);
    EXPECT_EQ(DecimalToStr(tiny, -1, false, false), "0.0000000000000000000000000001");
}

TEST(SQLQuoteStr, DoublesEveryApostrophe) {
    EXPECT_EQ(SQLQuoteStr("O'Neil"), "O''Neil");
    EXPECT_EQ(SQLQuoteStr("''"), "''''");
    EXPECT_EQ(SQLQuoteStr("宿舍"), "宿舍");
}

} // namespace
