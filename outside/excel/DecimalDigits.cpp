#include "outside/excel/DecimalDigits.h"

#include <cstdio>
#include <cstdlib>

namespace excel {

DecimalDigits DecimalDigits::Of(double magnitude) {
    DecimalDigits d;
    if (!(magnitude > 0))
        return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude); // d.dddddddddddddde+XX
    d.digits.reserve(15);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.append(*p);
    d.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

void DecimalDigits::RoundTo(int places) {
    const qsizetype keep = static_cast<qsizetype>(point) + places;
    if (keep >= digits.size())
        return;
    if (keep < 0) {
        *this = DecimalDigits();
        return;
    }
    const bool up = digits[keep] >= '5';
    digits.truncate(keep);
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            digits[i] = static_cast<char>(digits[i] + 1);
        } else {
            digits.prepend('1');
            ++point;
        }
    }
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        point = 0;
}

QByteArray DecimalDigits::Whole() const {
    if (point <= 0 || IsZero())
        return QByteArray();
    QByteArray whole = digits.left(point);
    if (whole.size() < point)
        whole.append(QByteArray(point - whole.size(), '0'));
    return whole;
}

QByteArray DecimalDigits::Places(int count) const {
    QByteArray out(count, '0');
    for (int i = 0; i < count; ++i) {
        const qsizetype at = static_cast<qsizetype>(point) + i;
        if (at >= 0 && at < digits.size())
            out[i] = digits[at];
    }
    return out;
}

QByteArray DecimalDigits::Plain() const {
    if (IsZero())
        return QByteArrayLiteral("0");
    QByteArray whole = Whole();
    if (whole.isEmpty())
        whole = QByteArrayLiteral("0");
    const qsizetype places = digits.size() - point;
    if (places <= 0)
        return whole;
    return whole + '.' + Places(static_cast<int>(places));
}

} // namespace excel
