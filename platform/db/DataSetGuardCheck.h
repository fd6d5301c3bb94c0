#pragma once
// The check of the guard a data-set file carries (see DataSetGuard.h and README.md).
#include <QString>

struct sqlite3;

namespace db {

// Throws ComError: E_FAIL when the file holds no guard (no data set),
// DB_SEC_E_AUTH_FAILED when password is not the one it was stamped with.
void CheckDataSetGuard(sqlite3* db, const QString& password, const QString& path);

} // namespace db
