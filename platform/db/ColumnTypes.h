#pragma once
// Field types from declared column types, and values between SQLite and Variant.
#include "platform/db/AdoEnums.h"
#include "platform/db/Variant.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace db {

struct ColumnInfo {
    QString name; // as the recordset names it
    QByteArray nameUtf8;
    DataTypeEnum type = adEmpty; // adEmpty: no declared type, taken from the first value
    long definedSize = 0;
    int precision = 0;
    int scale = 0;
    QString table;  // base table; empty for an expression
    QString origin; // column of the base table
    bool key = false;
    bool mayBeNull = true;
    bool inferred = false; // no declared type: each value reads by its storage class
};

// Type, size, precision and scale of a declared type ("VARCHAR(50)", "DECIMAL(18,2)", "BIT").
void ApplyDeclaredType(ColumnInfo& column, const char* declaredType);

// One value as SQLite gave it; text points into memory someone else keeps.
struct SqlValue {
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    const char* text = nullptr; // TEXT and BLOB (UTF-8 digits of a long decimal)
    int bytes = 0;
};

// One API call per cell; the value_* readers of it are light.
inline SqlValue ColumnValue(sqlite3_stmt* stmt, int i) {
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    SqlValue v;
    v.storage = sqlite3_value_type(value);
    switch (v.storage) {
    case SQLITE_INTEGER:
        v.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        v.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        v.text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        v.bytes = sqlite3_value_bytes(value);
        break;
    case SQLITE_BLOB:
        v.text = static_cast<const char*>(sqlite3_value_blob(value));
        v.bytes = sqlite3_value_bytes(value);
        break;
    default:
        break;
    }
    return v;
}

// A column without a declared type takes its type from its first value that is not NULL.
void InferType(const SqlValue& value, ColumnInfo& column);

// The value as the field type wants it.
Variant ReadValue(const SqlValue& value, const ColumnInfo& column);
// A column of texts, whose stored text cells the readers take first, straight to a QString
// (what ReadValue gives them).
inline bool IsTextColumn(const ColumnInfo& column) {
    return column.type == adVarWChar || column.type == adLongVarWChar;
}

// Column i of the current row of stmt: InferType, then ReadValue.
Variant ReadValue(sqlite3_stmt* stmt, int i, ColumnInfo& column);

// The value in the form the column keeps it (an integer column turns "12" into 12, a
// decimal column rounds to its scale, a flag column makes a bool); NULL and empty give NULL.
// ComError when the column refuses the value.
Variant CoerceToColumn(const Variant& value, const ColumnInfo& column);

// How a DECIMAL is kept in SQLite, exactly and alike for equal values (1.50 as 1.5): its
// shortest form as an integer, as a double when that holds all of its at most 15 significant
// digits, else as its digits in a blob (SQLite would turn a numeric text into a double). SQL
// literals of decimals are written in the same form, so that = finds the stored value.
constexpr int kExactDoubleDigits = 15;
struct StoredDecimal {
    int storage = SQLITE_NULL; // SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_BLOB
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray digits; // "-123456789012345678901234.5678"
};
StoredDecimal StoredFormOf(const Decimal& value);

// Binds value to parameter index as column stores it: flags 0/1, dates in the stored text
// form, decimals exact at the column's scale. ComError when the column refuses the value.
void BindValue(sqlite3_stmt* stmt, int index, const Variant& value, const ColumnInfo& column);
// The same for a value in the column's form already (CoerceToColumn gave it). A text is bound
// from its UTF-8 bytes in keep, which must then outlive the statement's next step; without
// keep SQLite copies them.
void BindCoerced(sqlite3_stmt* stmt, int index, const Variant& coerced, QByteArray* keep = nullptr);

} // namespace db
