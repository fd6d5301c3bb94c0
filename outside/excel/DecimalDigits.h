#pragma once
// The decimal digits of a number as the spreadsheet keeps it (15 significant digits), rounded
// half away from zero to the places a format shows: 2.675 shown with two places is 2.68, as
// the spreadsheet shows it, though the binary double lies just below.
#include <QByteArray>

namespace excel {

struct DecimalDigits {
    QByteArray digits; // the significant digits, no leading or trailing zeros; empty for zero
    int point = 0;     // the value is 0.digits times 10^point

    // magnitude: finite, not negative
    static DecimalDigits Of(double magnitude);
    bool IsZero() const { return digits.isEmpty(); }
    // Rounds to places digits after the decimal point (a negative count: before it).
    void RoundTo(int places);
    // The value times 10^shift.
    void Shift(int shift) {
        if (!IsZero())
            point += shift;
    }
    // The digits before the point, without leading zeros ("" below 1).
    QByteArray Whole() const;
    // The first count digits after the point.
    QByteArray Places(int count) const;
    // Plain decimal form without an exponent: "1234.5", "0.001".
    QByteArray Plain() const;
};

} // namespace excel
