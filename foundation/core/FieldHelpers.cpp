#include "foundation/core/FieldHelpers.h"

#include <utility>

QString GetCollectStr(const db::RecordsetPtr& rs, const char* field) {
    db::Variant value = rs->GetCollect(field);
    return value.IsNull() ? QString() : std::move(value).ToString(); // a text moves, uncopied
}

void PutCollectStr(const db::RecordsetPtr& rs, const char* field, const QString& text) {
    rs->PutCollect(field, text.isEmpty() ? db::Variant::Null() : db::Variant(text));
}

QString SQLQuoteStr(const QString& text) {
    return QString(text).replace('\'', QLatin1String("''"));
}

QString GetCollectDecimalStr(const db::RecordsetPtr& rs, const char* field, short decimals,
                             bool trimZeros, bool thousands) {
    const db::Variant value = rs->GetCollect(field);
    if (value.IsNull())
        return QString();
    return DecimalToStr(value.ToDecimal(), decimals, trimZeros, thousands);
}

namespace {

// The decimal digits of the 96-bit mantissa, "0" for zero.
QString MantissaDigits(const db::Decimal& value) {
    unsigned __int128 mantissa =
        (static_cast<unsigned __int128>(value.Hi32()) << 64) | value.Lo64();
    if (mantissa == 0)
        return QStringLiteral("0");
    QString digits;
    while (mantissa != 0) {
        digits.prepend(QChar(u'0' + static_cast<char16_t>(mantissa % 10)));
        mantissa /= 10;
    }
    return digits;
}

} // namespace

QString DecimalToStr(const db::Decimal& value, short decimals, bool trimZeros, bool thousands) {
    const int scale = value.Scale();
    QString text = MantissaDigits(value);
    if (scale >= text.size())
        text = QString(scale + 1 - text.size(), '0') + text;
    if (scale > 0)
        text.insert(text.size() - scale, '.');
    if (thousands) {
        qsizetype point = text.indexOf('.');
        for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > 0; at -= 3)
            text.insert(at, ',');
    }
    if (decimals >= 0) {
        if (decimals > scale) {
            if (scale == 0)
                text += '.';
            text += QString(decimals - scale, '0');
        } else if (decimals < scale) {
            text.chop(scale - decimals);
            if (decimals == 0)
                text.chop(1); // the point
        }
    }
    if (trimZeros && text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (value.IsNegative())
        text.prepend('-');
    return text;
}
