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
QString DamagedText(const QString& path);
// A path that names a folder, a pipe, a device or a socket: no data set can be such a thing,
// and opening one could wait for ever (a pipe without a writer).
QString NotAFileText(const QString& path, unsigned mode);
// The folder of path takes no new file: SQLite cannot make the journal or log of the file.
QString ReadOnlyFolderText(const QString& path);

} // namespace db
