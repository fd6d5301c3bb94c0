#include "platform/db/ColumnTypes.h"

#include "platform/db/ComError.h"

#include <QRegularExpression>
#include <limits>

namespace db {

namespace {

constexpr int kDefaultTextSize = 255;
constexpr long kMemoSize = 536870910; // what Jet reports for a memo
constexpr int kExactDoubleDigits = 15;

bool Has(const QByteArray& type, const char* word) {
    return type.contains(word);
}

QString Utf8Text(sqlite3_stmt* stmt, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                             sqlite3_column_bytes(stmt, i));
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

Variant ReadDecimal(sqlite3_stmt* stmt, int i, int storage, const ColumnInfo& column) {
    switch (storage) {
    case SQLITE_INTEGER:
        return DecimalAtScale(Decimal::FromInt(sqlite3_column_int64(stmt, i)), column.scale);
    case SQLITE_FLOAT:
        return DecimalAtScale(Decimal::FromDouble(sqlite3_column_double(stmt, i)), column.scale);
    default: {
        const QString text = Utf8Text(stmt, i);
        if (const auto d = Decimal::Parse(text))
            return DecimalAtScale(*d, column.scale);
        return Variant(text);
    }
    }
}

Variant ReadByStorage(sqlite3_stmt* stmt, int i, int storage, ColumnInfo& column) {
    switch (storage) {
    case SQLITE_INTEGER:
        if (column.type == adEmpty)
            column.type = adInteger;
        return Variant(static_cast<long long>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        if (column.type == adEmpty)
            column.type = adDouble;
        return Variant(sqlite3_column_double(stmt, i));
    default: {
        const char* s = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int n = sqlite3_column_bytes(stmt, i);
        if (LooksLikeStoredDate(s, n)) {
            if (column.type == adEmpty)
                column.type = adDate;
            return DateFromText(QString::fromLatin1(s, n));
        }
        if (column.type == adEmpty)
            column.type = storage == SQLITE_BLOB ? adLongVarBinary : adVarWChar;
        return Variant(QString::fromUtf8(s, n));
    }
    }
}

int SignificantDigits(const Decimal& d) {
    QString digits = d.ToString();
    digits.remove(u'-');
    digits.remove(u'.');
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == u'0')
        ++lead;
    return int(digits.size() - lead);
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

void BindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Exact: an integer or a double when the double holds every digit, else the digits as a blob
// (SQLite would turn a numeric text into a double and lose digits).
void BindDecimal(sqlite3_stmt* stmt, int index, const Decimal& d) {
    if (d.Scale() == 0 && d.Hi32() == 0 &&
        d.Lo64() <= std::uint64_t(std::numeric_limits<sqlite3_int64>::max())) {
        const auto magnitude = sqlite3_int64(d.Lo64());
        sqlite3_bind_int64(stmt, index, d.IsNegative() ? -magnitude : magnitude);
    } else if (SignificantDigits(d) <= kExactDoubleDigits) {
        sqlite3_bind_double(stmt, index, d.ToDouble());
    } else {
        const QByteArray text = d.ToString().toLatin1();
        sqlite3_bind_blob(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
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
        if (column.definedSize > 0 && CharCount(text) > column.definedSize)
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

Variant ReadValue(sqlite3_stmt* stmt, int i, ColumnInfo& column) {
    const int storage = sqlite3_column_type(stmt, i);
    if (storage == SQLITE_NULL)
        return column.type == adBoolean ? Variant(false) : Variant::Null();
    switch (column.type) {
    case adVarWChar:
    case adWChar:
    case adLongVarWChar:
        return Variant(Utf8Text(stmt, i));
    case adBoolean:
        if (storage == SQLITE_TEXT)
            return Variant(Utf8Text(stmt, i)).ChangeType(VT_BOOL);
        return Variant(sqlite3_column_double(stmt, i) != 0);
    case adSmallInt:
    case adUnsignedTinyInt:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
            if (v >= std::numeric_limits<std::int16_t>::min() &&
                v <= std::numeric_limits<std::int16_t>::max())
                return Variant(std::int16_t(v));
        }
        return ReadByStorage(stmt, i, storage, column);
    case adDate:
        if (storage == SQLITE_TEXT)
            return DateFromText(Utf8Text(stmt, i));
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return Variant::FromDate(sqlite3_column_double(stmt, i));
        return ReadByStorage(stmt, i, storage, column);
    case adNumeric:
        return ReadDecimal(stmt, i, storage, column);
    default:
        return ReadByStorage(stmt, i, storage, column);
    }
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
    const Variant v = CoerceToColumn(value, column);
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
        BindText(stmt, index, StorageTextOfDate(v.ToDate()));
        return;
    case VT_DECIMAL:
        BindDecimal(stmt, index, v.ToDecimal());
        return;
    default:
        BindText(stmt, index, v.ToString());
        return;
    }
}

} // namespace db
