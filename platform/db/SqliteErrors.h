#pragma once
// Turns an SQLite failure into the ComError the provider would have raised.
#include "platform/db/ComError.h"

struct sqlite3;

namespace db {

// The error of the last failed call on db (code is that call's result code); db may be null.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int code, const QString& path = QString());

// Error texts shared by the data layer.
QString FileNotFoundText(const QString& path);
QString NotADatabaseText(const QString& path);
QString NoAccessText(const QString& path);

} // namespace db
