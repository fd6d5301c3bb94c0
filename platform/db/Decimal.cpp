#include "platform/db/Decimal.h"

#include "platform/db/ComError.h"

#include <algorithm>
#include <cmath>

namespace db {

namespace {
using u128 = unsigned __int128;
constexpr u128 kMax96 = (u128(1) << 96) - 1;

u128 Pow10(int n) {
    u128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

u128 MantissaOf(const Decimal& d) {
    return (u128(d.Hi32()) << 64) | d.Lo64();
}

Decimal Make(u128 mantissa, int scale, bool negative) {
    return Decimal(std::uint32_t(mantissa >> 64), std::uint64_t(mantissa), scale, negative);
}

// mantissa / 10^digits, rounded half away from zero.
u128 DivideRounded(u128 mantissa, int digits) {
    const u128 p = Pow10(digits);
    u128 q = mantissa / p;
    if ((mantissa % p) * 2 >= p)
        ++q;
    return q;
}
} // namespace

Decimal::Decimal(std::uint32_t hi32, std::uint64_t lo64, int scale, bool negative)
    : hi32_(hi32), lo64_(lo64), scale_(std::uint8_t(scale)), negative_(negative) {
    if (scale < 0 || scale > MaxScale)
        throw ComError(DISP_E_OVERFLOW, QStringLiteral("小数位数超出 0 到 28 的范围。"));
}

Decimal Decimal::FromInt(std::int64_t value) {
    const bool negative = value < 0;
    const u128 m = negative ? u128(-(value + 1)) + 1 : u128(value);
    return Make(m, 0, negative);
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value))
        throw ComError(DISP_E_OVERFLOW);
    const auto parsed = Parse(QString::number(value, 'g', 15));
    if (!parsed)
        throw ComError(DISP_E_OVERFLOW);
    return *parsed;
}

std::optional<Decimal> Decimal::Parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    u128 mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool inFraction = false;
    bool dropped = false; // fraction digits beyond 96 bits were rounded away
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            break;
        ++digits;
        if (dropped)
            continue;
        const int d = c.unicode() - '0';
        const u128 next = mantissa * 10 + d;
        if (next > kMax96 || (inFraction && scale == MaxScale)) {
            if (!inFraction)
                return std::nullopt;
            if (d >= 5 && mantissa < kMax96)
                ++mantissa;
            dropped = true;
            continue;
        }
        mantissa = next;
        if (inFraction)
            ++scale;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            expNegative = text[i++] == u'-';
        int exponent = 0;
        int expDigits = 0;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() <= '9'; ++i) {
            exponent = std::min(exponent * 10 + (text[i].unicode() - '0'), 1000);
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
        scale += expNegative ? exponent : -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    while (scale < 0) {
        if (mantissa > kMax96 / 10)
            return std::nullopt;
        mantissa *= 10;
        ++scale;
    }
    if (scale > MaxScale) {
        mantissa = scale - MaxScale > 38 ? 0 : DivideRounded(mantissa, scale - MaxScale);
        scale = MaxScale;
    }
    return Make(mantissa, scale, negative);
}

Decimal Decimal::Normalized() const {
    u128 m = MantissaOf(*this);
    int scale = scale_;
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    return Make(m, scale, negative_ && m != 0);
}

int Decimal::SignificantDigits() const {
    u128 m = MantissaOf(*this);
    int digits = 0;
    for (; m != 0; m /= 10)
        ++digits;
    return std::max(digits, 1);
}

QString Decimal::ToString() const {
    u128 m = MantissaOf(*this);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    if (scale_ > 0) {
        if (digits.size() <= scale_)
            digits.prepend(QString(scale_ + 1 - digits.size(), u'0'));
        digits.insert(digits.size() - scale_, u'.');
    }
    if (negative_)
        digits.prepend(u'-');
    return digits;
}

double Decimal::ToDouble() const {
    // Through the exact text, so that the double is the one nearest to the decimal value.
    return ToString().toDouble();
}

Decimal Decimal::Rescaled(int scale) const {
    if (scale < 0 || scale > MaxScale)
        throw ComError(DISP_E_OVERFLOW, QStringLiteral("小数位数超出 0 到 28 的范围。"));
    u128 m = MantissaOf(*this);
    if (scale < scale_) {
        m = DivideRounded(m, scale_ - scale);
    } else {
        for (int s = scale_; s < scale; ++s) {
            if (m > kMax96 / 10)
                throw ComError(DISP_E_OVERFLOW, QStringLiteral("数值超出小数类型的范围。"));
            m *= 10;
        }
    }
    return Make(m, scale, negative_);
}

int Decimal::Compare(const Decimal& other) const {
    const bool zeroA = IsZero();
    const bool zeroB = other.IsZero();
    if (zeroA && zeroB)
        return 0;
    const bool negA = negative_ && !zeroA;
    const bool negB = other.negative_ && !zeroB;
    if (negA != negB)
        return negA ? -1 : 1;
    const u128 ma = MantissaOf(*this);
    const u128 mb = MantissaOf(other);
    const u128 pa = Pow10(scale_);
    const u128 pb = Pow10(other.scale_);
    int magnitude = 0;
    if (ma / pa != mb / pb) {
        magnitude = ma / pa < mb / pb ? -1 : 1;
    } else {
        const int common = std::max<int>(scale_, other.scale_);
        const u128 fa = (ma % pa) * Pow10(common - scale_);
        const u128 fb = (mb % pb) * Pow10(common - other.scale_);
        magnitude = fa == fb ? 0 : (fa < fb ? -1 : 1);
    }
    return negA ? -magnitude : magnitude;
}

} // namespace db
