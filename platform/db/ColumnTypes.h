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
};

// Type, size, precision and scale of a declared type ("VARCHAR(50)", "DECIMAL(18,2)", "BIT").
void ApplyDeclaredType(ColumnInfo& column, const char* declaredType);

// The value of column i of the current row of stmt as the field type wants it. A column
// without a declared type takes its type from its first value that is not NULL.
Variant ReadValue(sqlite3_stmt* stmt, int i, ColumnInfo& column);

// The value in the form the column keeps it (an integer column turns "12" into 12, a
// decimal column rounds to its scale, a flag column makes a bool); NULL and empty give NULL.
// ComError when the column refuses the value.
Variant CoerceToColumn(const Variant& value, const ColumnInfo& column);

// Binds value to parameter index as column stores it: flags 0/1, dates in the stored text
// form, decimals exact at the column's scale. ComError when the column refuses the value.
void BindValue(sqlite3_stmt* stmt, int index, const Variant& value, const ColumnInfo& column);

} // namespace db
