// ZTF: numbers.
#include "foundation/core/ZTF.h"
#include "platform/db/DataVersion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

long ZTF::DoubleToLong(double value) {
    constexpr long kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long kMin = std::numeric_limits<std::int32_t>::min();
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(kMax))
        return kMax;
    if (value <= static_cast<double>(kMin))
        return kMin;
    // Six decimals, rounded as "%f" rounds, then the whole part: 2.9999999 gives 3.
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (error != std::errc())
        return 0;
    long long whole = 0;
    const char* begin = text;
    const bool negative = *begin == '-';
    if (negative)
        ++begin;
    for (const char* p = begin; p < end && *p >= '0' && *p <= '9'; ++p)
        whole = whole * 10 + (*p - '0');
    if (negative)
        whole = -whole;
    return static_cast<long>(std::clamp<long long>(whole, kMin, kMax));
}

namespace {

const char16_t* const kDigits[] = {u"零", u"一", u"二", u"三", u"四",
                                   u"五", u"六", u"七", u"八", u"九"};

// 1 to 9999 with 千, 百 and 十, one 零 for a run of zeros inside, none at the end.
QString GroupToChinese(int group) {
    static const char16_t* const units[] = {u"千", u"百", u"十", u""};
    QString text;
    bool zero = false;
    int divisor = 1000;
    for (int i = 0; i < 4; ++i, divisor /= 10) {
        const int digit = group / divisor % 10;
        if (digit == 0) {
            zero = !text.isEmpty();
            continue;
        }
        if (zero)
            text += QString::fromUtf16(kDigits[0]);
        zero = false;
        text += QString::fromUtf16(kDigits[digit]) + QString::fromUtf16(units[i]);
    }
    return text;
}

} // namespace

// Groups of four digits under 亿, 万 and none; a group below 1000 after a higher one, or a
// whole zero group between two, is marked by one 零. Below 100,000 this is the same text as
// walking the digits with their units; above it the group word 万 stays where its group has
// digits (100,000 gives 十万).
QString ZTF::NumToChinese(int number) {
    if (number < 0)
        return QString();
    if (number == 0)
        return QString::fromUtf16(kDigits[0]);
    static const char16_t* const groupUnits[] = {u"亿", u"万", u""};
    const int groups[] = {number / 100000000, number / 10000 % 10000, number % 10000};
    QString text;
    bool zero = false;
    for (int i = 0; i < 3; ++i) {
        if (groups[i] == 0) {
            zero = !text.isEmpty();
            continue;
        }
        if (!text.isEmpty() && (zero || groups[i] < 1000))
            text += QString::fromUtf16(kDigits[0]);
        zero = false;
        text += GroupToChinese(groups[i]) + QString::fromUtf16(groupUnits[i]);
    }
    if (text.startsWith(QStringLiteral("一十")))
        text.remove(0, 1);
    return text;
}

int ZTF::GetDbVer(QString text, int& version) {
    return db::DataVersionOf(db::Variant(std::move(text)), version) ? 1 : 0;
}
