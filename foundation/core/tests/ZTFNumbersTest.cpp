/*
 * Checks three conversions of ZTF that need neither database nor shared state: doubles to whole
 * numbers, whole numbers to Chinese numerals, and version texts to numbers. Tables fix the edge
 * cases. The numerals below 100,000 are also compared one by one with a second, simpler algorithm
 * written here.
 */
#include "foundation/core/ZTF.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Rounding to six decimals comes before the cut towards zero: 2.9999999 becomes 3.000000 and gives
// 3, while 2.9999994 becomes 2.999999 and gives 2. Values beyond the 32-bit range, infinities
// included, stop at its ends, and NaN gives 0.
TEST(ZTFNumbers, DoubleToLongRoundsToSixDecimalsThenCutsAndClamps) {
    struct Case {
        double value;
        long expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2.9999999, 3},
        {2.9999994, 2},
        {2.5, 2},
        {-2.5, -2},
        {-2.9999999, -3},
        {0.0, 0},
        {-0.4, 0},
        {123456.999, 123456},
        {2147483647.0, 2147483647},
        {2147483647.9999999, 2147483647},
        {1e300, 2147483647},
        {-1e300, -2147483647L - 1},
        {inf, 2147483647},
        {-inf, -2147483647L - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTF::DoubleToLong(c.value), c.expected) << c.value;
}

// A 10 at the very front is 十 without 一, but inside a number it keeps it, as in 110 and 10010. A
// run of zeros between digits is read as a single 零. Negative numbers give an empty text.
TEST(ZTFNumbers, ChineseNumerals) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {
        {0, "零"},
        {1, "一"},
        {9, "九"},
        {10, "十"},
        {11, "十一"},
        {12, "十二"},
        {20, "二十"},
        {105, "一百零五"},
        {110, "一百一十"},
        {1005, "一千零五"},
        {10010, "一万零一十"},
        {99999, "九万九千九百九十九"},
        {100000, "十万"},
        {110000, "十一万"},
        {100001, "十万零一"},
        {1010000, "一百零一万"},
        {10001000, "一千万一千"},
        {100000000, "一亿"},
        {100010000, "一亿零一万"},
        {100000001, "一亿零一"},
        {2147483647, "二十一亿四千七百四十八万三千六百四十七"},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTF::NumToChinese(c.n), QString::fromUtf8(c.text)) << c.n;
}

// The digit walk that defines the numerals below 100,000: each digit from the lowest up,
// its unit (十 百 千 万) when it is not 0, zeros below the lowest non-zero digit dropped.
QString DigitWalk(int n) {
    // The loop below does not run for 0 and would leave the text empty.
    if (n == 0)
        return QStringLiteral("零");
    const QString numerals = QStringLiteral("零一二三四五六七八九");
    const QString units = QStringLiteral("十百千万");
    QString text;
    // p is the index into units and starts at -1 because the lowest digit has no unit. Four units
    // allow five digits, so n must stay below 100,000.
    for (int p = -1; n > 0; ++p, n /= 10) {
        const int digit = n % 10;
        // The text grows from the right, so the unit goes in before its digit to end up behind it.
        if (digit != 0 && p >= 0)
            text.prepend(units[p]);
        // While the text is empty a zero is a trailing one and is skipped: 110 gives 一百一十 with
        // nothing after it.
        if (digit != 0 || !text.isEmpty())
            text.prepend(numerals[digit]);
    }
    if (text.startsWith(QStringLiteral("一十")))
        text.remove(0, 1);
    // One pass can leave a pair behind: the three zeros of 10005 shrink to two first, so it
    // repeats until none is left.
    while (text.contains(QStringLiteral("零零")))
        text.replace(QStringLiteral("零零"), QStringLiteral("零"));
    return text;
}

// Stops at the first difference, which keeps a systematic error from printing thousands of
// failures.
TEST(ZTFNumbers, ChineseNumeralsBelowAHundredThousandFollowTheDigitWalk) {
    for (int n = 0; n < 100000; ++n)
        ASSERT_EQ(ZTF::NumToChinese(n), DigitWalk(n)) << n;
}

// Length is checked before content: five or seven characters are refused even if they are all
// digits. Within six, leading blanks are skipped and reading stops at the first character that is
// no digit, so "100abc" gives 100 and "abcdef" gives 0.
TEST(ZTFNumbers, DataVersionTextHasSixCharactersAndALeadingNumber) {
    struct Case {
        const char* text;
        int result;
        int version; // unchanged (-7) when refused
    };
    const Case cases[] = {
        {"510   ", 1, 510}, {"000510", 1, 510},  {" 510  ", 1, 510}, {"100abc", 1, 100},
        {"abcdef", 1, 0},   {"-00100", 1, -100}, {"51", 0, -7},      {"51000", 0, -7},
        {"5100000", 0, -7}, {"", 0, -7},
    };
    for (const Case& c : cases) {
        int version = -7;
        EXPECT_EQ(ZTF::GetDbVer(QString::fromUtf8(c.text), version), c.result) << c.text;
        EXPECT_EQ(version, c.version) << c.text;
    }
}

} // namespace
