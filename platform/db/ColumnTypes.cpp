#include "platform/db/ColumnTypes.h"

#include "platform/db/ComError.h"

#include <QRegularExpression>
#include <limits>

namespace db {

namespace {

constexpr int kDefaultTextSize = 255;
constexpr long kMemoSize = 536870910; // what Jet reports for a memo

bool Has(const QByteArray& type, const char* word) {
    return type.contains(word);
}

QString Utf8Text(const SqlValue& v) {
    return QString::fromUtf8(v.text, v.bytes);
}

// "YYYY-MM-DD HH:MM:SS", the one form the data layer stores dates in.
bool LooksLikeStoredDate(const char* s, int n) {
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (n != 19)
        return false;
    for (int i = 0; i < n; ++i) {
        if (pattern[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != pattern[i])
            return false;
    }
    return true;
}

Variant DateFromText(const QString& text) {
    if (const auto d = ParseDateText(text))
        return Variant::FromDate(*d);
    return Variant(text);
}

Variant DecimalAtScale(const Decimal& d, int scale) {
    try {
        return Variant(d.Rescaled(scale));
    } catch (const ComError&) {
        return Variant(d);
    }
}

Variant ReadDecimal(const SqlValue& v, const ColumnInfo& column) {
    switch (v.storage) {
    case SQLITE_INTEGER:
        return DecimalAtScale(Decimal::FromInt(v.integer), column.scale);
    case SQLITE_FLOAT:
        return DecimalAtScale(Decimal::FromDouble(v.real), column.scale);
    default: {
        const QString text = Utf8Text(v);
        if (const auto d = Decimal::Parse(text))
            return DecimalAtScale(*d, column.scale);
        return Variant(text);
    }
    }
}

// A blob of a decimal's digits: a long decimal as stored, or a computed one (its scale kept).
std::optional<Decimal> DecimalOfBlob(const SqlValue& v) {
    return Decimal::Parse(QString::fromLatin1(v.text, v.bytes));
}

Variant ReadByStorage(const SqlValue& v) {
    switch (v.storage) {
    case SQLITE_INTEGER:
        return Variant(static_cast<long long>(v.integer));
    case SQLITE_FLOAT:
        return Variant(v.real);
    default:
        if (LooksLikeStoredDate(v.text, v.bytes))
            return DateFromText(QString::fromLatin1(v.text, v.bytes));
        return Variant(Utf8Text(v));
    }
}

// A value of a column without a declared type: a blob of digits is a computed decimal.
Variant ReadInferred(const SqlValue& v) {
    if (v.storage == SQLITE_BLOB)
        if (const std::optional<Decimal> d = DecimalOfBlob(v))
            return Variant(*d);
    return ReadByStorage(v);
}

int IntegerDigits(const Decimal& d) {
    QString digits = d.ToString();
    digits.remove(u'-');
    digits.truncate(digits.indexOf(u'.') < 0 ? digits.size() : digits.indexOf(u'.'));
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == u'0')
        ++lead;
    return int(digits.size() - lead);
}

void BindText(sqlite3_stmt* stmt, int index, const QString& text, QByteArray* keep) {
    QByteArray utf8 = text.toUtf8();
    if (!keep) {
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    *keep = std::move(utf8);
    sqlite3_bind_text(stmt, index, keep->constData(), int(keep->size()), SQLITE_STATIC);
}

void BindDecimal(sqlite3_stmt* stmt, int index, const Decimal& d) {
    const StoredDecimal stored = StoredFormOf(d);
    switch (stored.storage) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, stored.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, stored.real);
        break;
    default:
        sqlite3_bind_blob(stmt, index, stored.digits.constData(), int(stored.digits.size()),
                          SQLITE_TRANSIENT);
        break;
    }
}

qsizetype CharCount(const QString& s) {
    qsizetype n = 0;
    for (QChar c : s)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

Variant CoerceChecked(const Variant& value, const ColumnInfo& column) {
    switch (column.type) {
    case adBoolean:
        return Variant(value.ToBool());
    case adSmallInt:
        return Variant(value.ToInt16());
    case adUnsignedTinyInt: {
        const std::int16_t v = value.ToInt16();
        if (v < 0 || v > 255)
            throw ComError(DISP_E_OVERFLOW);
        return Variant(v);
    }
    case adInteger:
        return Variant(value.ToInt32());
    case adDouble:
        return Variant(value.ToDouble());
    case adDate:
        return Variant::FromDate(value.ToDate());
    case adNumeric: {
        const Decimal d = value.ToDecimal().Rescaled(column.scale);
        if (column.precision > 0 && IntegerDigits(d) > column.precision - column.scale)
            throw ComError(DISP_E_OVERFLOW);
        return Variant(d);
    }
    case adVarWChar:
    case adWChar: {
        const QString text = value.ToString();
        // A text has no more characters than UTF-16 units.
        if (column.definedSize > 0 && text.size() > column.definedSize &&
            CharCount(text) > column.definedSize)
            throw ComError(E_FAIL, QStringLiteral("字段太小而不能接受所要添加的数据的数量。"
                                                  "试着插入或粘贴较少的数据。"));
        return Variant(text);
    }
    case adLongVarWChar:
    case adLongVarBinary:
        return Variant(value.ToString());
    default:
        return value; // no declared type: the value as it is
    }
}

} // namespace

StoredDecimal StoredFormOf(const Decimal& value) {
    const Decimal d = value.Normalized();
    StoredDecimal stored;
    if (d.Scale() == 0 && d.Hi32() == 0 &&
        d.Lo64() <= std::uint64_t(std::numeric_limits<sqlite3_int64>::max())) {
        const auto magnitude = sqlite3_int64(d.Lo64());
        stored.storage = SQLITE_INTEGER;
        stored.integer = d.IsNegative() ? -magnitude : magnitude;
    } else if (d.SignificantDigits() <= kExactDoubleDigits) {
        stored.storage = SQLITE_FLOAT;
        stored.real = d.ToDouble();
    } else {
        stored.storage = SQLITE_BLOB;
        stored.digits = d.ToString().toLatin1();
    }
    return stored;
}

void ApplyDeclaredType(ColumnInfo& column, const char* declaredType) {
    column.type = adEmpty;
    if (!declaredType || !*declaredType)
        return;
    const QByteArray type = QByteArray(declaredType).toUpper();
    static const QRegularExpression sizes(QStringLiteral(R"(\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))"));
    const auto m = sizes.match(QString::fromLatin1(type));
    const int first = m.hasMatch() ? m.captured(1).toInt() : -1;
    const int second = m.hasMatch() && m.capturedLength(2) > 0 ? m.captured(2).toInt() : -1;

    if (Has(type, "MEMO") || Has(type, "LONGTEXT") || Has(type, "LONGCHAR") || Has(type, "NOTE") ||
        Has(type, "CLOB")) {
        column.type = adLongVarWChar;
        column.definedSize = kMemoSize;
    } else if (Has(type, "CHAR") || Has(type, "TEXT") || Has(type, "STRING")) {
        column.type = adVarWChar;
        column.definedSize = first > 0 ? first : kDefaultTextSize;
    } else if (Has(type, "BIT") || Has(type, "BOOL") || Has(type, "YESNO") ||
               Has(type, "LOGICAL")) {
        column.type = adBoolean;
        column.definedSize = 2;
    } else if (Has(type, "DATE") || Has(type, "TIME")) {
        column.type = adDate;
        column.definedSize = 8;
    } else if (Has(type, "DEC") || Has(type, "NUMERIC") || Has(type, "MONEY") ||
               Has(type, "CURRENCY")) {
        const bool money = Has(type, "MONEY") || Has(type, "CURRENCY");
        column.type = adNumeric;
        column.precision = first > 0 ? std::min(first, 28) : (money ? 19 : 18);
        column.scale = second >= 0 ? std::min(second, column.precision) : (money ? 4 : 0);
        column.definedSize = 19;
    } else if (Has(type, "SMALLINT") || Has(type, "SHORT") || Has(type, "INTEGER2")) {
        column.type = adSmallInt;
        column.definedSize = 2;
    } else if (Has(type, "TINYINT") || Has(type, "BYTE")) {
        column.type = adUnsignedTinyInt;
        column.definedSize = 1;
    } else if (Has(type, "INT") || Has(type, "COUNTER") || Has(type, "AUTOINCREMENT") ||
               Has(type, "LONG")) {
        column.type = adInteger;
        column.definedSize = 4;
    } else if (Has(type, "DOUB") || Has(type, "FLOA") || Has(type, "REAL") || Has(type, "SINGLE") ||
               Has(type, "NUMBER")) {
        column.type = adDouble;
        column.definedSize = 8;
    } else if (Has(type, "BLOB") || Has(type, "BINARY") || Has(type, "IMAGE") || Has(type, "OLE")) {
        column.type = adLongVarBinary;
    }
}

void InferType(const SqlValue& v, ColumnInfo& column) {
    if (column.type != adEmpty || v.storage == SQLITE_NULL)
        return;
    switch (v.storage) {
    case SQLITE_INTEGER:
        column.type = adInteger;
        break;
    case SQLITE_FLOAT:
        column.type = adDouble;
        break;
    case SQLITE_TEXT:
        column.type = LooksLikeStoredDate(v.text, v.bytes) ? adDate : adVarWChar;
        break;
    default:
        if (const std::optional<Decimal> d = DecimalOfBlob(v)) {
            column.type = adNumeric;
            column.precision = Decimal::MaxScale;
            column.scale = d->Scale();
            column.definedSize = 19;
        } else {
            column.type = adLongVarBinary;
        }
        break;
    }
    column.inferred = true;
}

Variant ReadValue(const SqlValue& v, const ColumnInfo& column) {
    if (v.storage == SQLITE_NULL)
        return column.type == adBoolean ? Variant(false) : Variant::Null();
    if (column.inferred)
        return ReadInferred(v);
    switch (column.type) {
    case adVarWChar:
    case adWChar:
    case adLongVarWChar:
        if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB)
            return Variant(Utf8Text(v));
        return Variant(ReadByStorage(v).ToString());
    case adBoolean:
        if (v.storage == SQLITE_TEXT)
            return Variant(Utf8Text(v)).ChangeType(VT_BOOL);
        return Variant(v.storage == SQLITE_INTEGER ? v.integer != 0 : v.real != 0);
    case adSmallInt:
    case adUnsignedTinyInt:
        if (v.storage == SQLITE_INTEGER && v.integer >= std::numeric_limits<std::int16_t>::min() &&
            v.integer <= std::numeric_limits<std::int16_t>::max())
            return Variant(std::int16_t(v.integer));
        return ReadByStorage(v);
    case adDate:
        if (v.storage == SQLITE_TEXT)
            return DateFromText(Utf8Text(v));
        if (v.storage == SQLITE_INTEGER)
            return Variant::FromDate(double(v.integer));
        if (v.storage == SQLITE_FLOAT)
            return Variant::FromDate(v.real);
        return ReadByStorage(v);
    case adNumeric:
        return ReadDecimal(v, column);
    default:
        return ReadByStorage(v);
    }
}

Variant ReadValue(sqlite3_stmt* stmt, int i, ColumnInfo& column) {
    const SqlValue v = ColumnValue(stmt, i);
    InferType(v, column);
    return ReadValue(v, column);
}

Variant CoerceToColumn(const Variant& value, const ColumnInfo& column) {
    if (value.IsNull() || value.IsEmpty())
        return Variant::Null();
    try {
        return CoerceChecked(value, column);
    } catch (const ComError& e) {
        throw ComError(
            e.Error(),
            QStringLiteral("字段 '%1' 不能接受这个值。%2").arg(column.name, e.Description()),
            QStringLiteral("Microsoft JET Database Engine"));
    }
}

void BindValue(sqlite3_stmt* stmt, int index, const Variant& value, const ColumnInfo& column) {
    BindCoerced(stmt, index, CoerceToColumn(value, column));
}

void BindCoerced(sqlite3_stmt* stmt, int index, const Variant& v, QByteArray* keep) {
    switch (v.vt()) {
    case VT_NULL:
        sqlite3_bind_null(stmt, index);
        return;
    case VT_I2:
    case VT_I4:
        sqlite3_bind_int(stmt, index, v.ToInt32());
        return;
    case VT_R8:
        sqlite3_bind_double(stmt, index, v.ToDouble());
        return;
    case VT_BOOL:
        sqlite3_bind_int(stmt, index, v.ToBool() ? 1 : 0);
        return;
    case VT_DATE:
        BindText(stmt, index, StorageTextOfDate(v.ToDate()), keep);
        return;
    case VT_DECIMAL:
        BindDecimal(stmt, index, v.ToDecimal());
        return;
    default:
        BindText(stmt, index, v.ToString(), keep);
        return;
    }
}

} // namespace db
