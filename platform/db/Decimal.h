#pragma once
// The platform's 96-bit decimal: an unsigned 96-bit mantissa, a scale of 0 to 28 decimal
// digits after the point and a sign flag. Its text form is exact both ways.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace db {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default; // 0, scale 0
    // Throws ComError(DISP_E_OVERFLOW) when scale is above 28.
    Decimal(std::uint32_t hi32, std::uint64_t lo64, int scale, bool negative);
    static Decimal FromInt(std::int64_t value);
    // As the variant conversion from a double does: 15 significant digits.
    static Decimal FromDouble(double value);
    // "-12.50", "+3", ".5", "1e3" (the exponent form folds into the scale); blanks around the
    // number are allowed. Empty when the text is no number or does not fit 96 bits.
    static std::optional<Decimal> Parse(QStringView text);

    std::uint32_t Hi32() const { return hi32_; }
    std::uint64_t Lo64() const { return lo64_; }
    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return hi32_ == 0 && lo64_ == 0; }

    // Every digit the value carries, "-0.005", "12.50", "0"; never an exponent.
    QString ToString() const;
    double ToDouble() const;

    // The same value at another scale, rounded half away from zero when digits go.
    // Throws ComError(DISP_E_OVERFLOW) when the result does not fit 96 bits.
    Decimal Rescaled(int scale) const;

    // The shortest form of the same value: no zeros at the end of the fraction, zero without
    // sign ("12.50" gives "12.5", "-0.00" gives "0").
    Decimal Normalized() const;
    // Digits from the first non-zero one to the last one written ("0.0120" has 3, "0" has 1).
    int SignificantDigits() const;

    // Exact sums, differences and products (the scale of a sum is the larger one, of a
    // product the two added). Digits that do not fit 96 bits or a scale of 28 are rounded off
    // the fraction, half away from zero. ComError(DISP_E_OVERFLOW) when the whole part does
    // not fit.
    static Decimal Add(const Decimal& a, const Decimal& b);
    static Decimal Subtract(const Decimal& a, const Decimal& b);
    static Decimal Multiply(const Decimal& a, const Decimal& b);
    // The quotient at the smallest scale from (scale of a - scale of b, at least 0) up at which
    // it is exact, else with every digit that fits (at most 28 after the point), rounded half
    // away from zero. ComError(DISP_E_DIVBYZERO) for b = 0.
    static Decimal Divide(const Decimal& a, const Decimal& b);
    Decimal Negated() const { return Decimal(hi32_, lo64_, scale_, !negative_); }

    // Numeric comparison (1.50 == 1.5).
    int Compare(const Decimal& other) const;
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.Compare(b) == 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return a.Compare(b) < 0; }

private:
    std::uint32_t hi32_ = 0;
    std::uint64_t lo64_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

} // namespace db
