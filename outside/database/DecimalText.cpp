/*
 * Turns typed decimal text into an exact db::Decimal and adds such values up in integer
 * arithmetic. ParseDecimalText checks the form, normalises the digits and tests them against the
 * column before it sets value. DecimalSum gathers terms as whole units of its scale, and Result
 * turns them back into a decimal.
 */
#include "outside/database/DecimalText.h"

#include <QRegularExpression>

DecimalTextError ParseDecimalText(const QString& text, int precision, int scale, bool allowNegative,
                                  db::Decimal& value) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return DecimalTextError::Empty;
    // Only ASCII digits: \d would also take other scripts' digits.
    static const QRegularExpression form(
        QStringLiteral("^([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(trimmed);
    if (!m.hasMatch())
        return DecimalTextError::NotNumber;
    QString whole = m.captured(2);
    whole.remove(QLatin1Char(','));
    QString fraction = m.captured(3);
    // Must precede the stripping of zeros: ".0" is a valid zero, while "." has no digits.
    if (whole.isEmpty() && fraction.isEmpty())
        return DecimalTextError::NotNumber;

    // Trailing zeros do not count as decimals: at scale 2, "1.500" passes as 1.5 but "1.505" is
    // refused.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > scale)
        return DecimalTextError::TooManyDecimals;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > precision - scale)
        return DecimalTextError::TooLarge;

    // A zero such as "-0.00" loses its sign here, so it passes even where negative values are
    // refused.
    const bool zero = whole.count(QLatin1Char('0')) == whole.size() && fraction.isEmpty();
    const bool negative = m.captured(1) == QLatin1String("-") && !zero;
    if (negative && !allowNegative)
        return DecimalTextError::Negative;

    QString exact = (negative ? QStringLiteral("-") : QString()) +
                    (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty())
        exact += QLatin1Char('.') + fraction;
    const auto parsed = db::Decimal::Parse(exact);
    if (!parsed)
        return DecimalTextError::TooLarge;
    value = parsed->Rescaled(scale);
    return DecimalTextError::None;
}

namespace {
constexpr __int128 kLimit = static_cast<__int128>(1) << 96;
}

void DecimalSum::Add(const db::Decimal& term) {
    const db::Decimal at = term.Rescaled(m_scale);
    // The magnitude is joined from its high 32 and low 64 bits; 12.5 at scale 2 counts as 1250
    // units.
    const __int128 magnitude = (static_cast<__int128>(at.Hi32()) << 64) | at.Lo64();
    m_units += at.IsNegative() ? -magnitude : magnitude;
    // The flag stays set even if later terms bring the sum back into range. Without it, the
    // magnitude is below 2^96 and its upper part fits the 32 bits that Result passes on.
    if (m_units >= kLimit || m_units <= -kLimit)
        m_overflow = true;
}

std::optional<db::Decimal> DecimalSum::Result(int precision) const {
    if (m_overflow)
        return std::nullopt;
    __int128 magnitude = m_units < 0 ? -m_units : m_units;
    __int128 limit = 1;
    for (int i = 0; i < precision; ++i)
        limit *= 10;
    if (magnitude >= limit)
        return std::nullopt;
    return db::Decimal(static_cast<std::uint32_t>(magnitude >> 64),
                       static_cast<std::uint64_t>(magnitude), m_scale, m_units < 0);
}
