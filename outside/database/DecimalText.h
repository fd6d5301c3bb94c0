#pragma once
// Amounts and meter readings arrive as the text the user typed or the grid shows. This reads
// such a text exactly into a decimal of a column's precision and scale, never through a
// double.
#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

enum class DecimalTextError {
    None,
    Empty,
    NotNumber,       // also an exponent form or misplaced thousands separators
    Negative,        // below zero where only positive values and zero are allowed
    TooManyDecimals, // more digits after the point than the column keeps
    TooLarge,        // more whole digits than the column holds
};

// Accepts blanks around the number, a sign, thousands separators in their places ("1,234.5")
// and a leading or trailing point (".5", "5."). On success value holds the number at the
// column's scale ("12.5" at scale 2 is 12.50).
DecimalTextError ParseDecimalText(const QString& text, int precision, int scale, bool allowNegative,
                                  db::Decimal& value);

// An exact sum of decimals at one scale (each term rounded to it half away from zero).
class DecimalSum {
public:
    explicit DecimalSum(int scale) : m_scale(scale) {}
    void Add(const db::Decimal& term);
    // The sum, or none when it has more than precision digits.
    std::optional<db::Decimal> Result(int precision) const;

private:
    int m_scale;
    __int128 m_units = 0; // the sum in units of 10^-scale
    bool m_overflow = false;
};
