#pragma once
// The database password of the program and the guard that keeps it in a data-set file. The
// guard checks access as Jet's database password did; it does not encrypt the file. The
// password is never logged or shown.
#include <QString>

namespace db {

// The program's one database password: key Password of section [Database] in
// <program folder>Hostiva.ini, or the default that opens the shipped templates and the
// example data set when the key is absent.
QString DatabasePassword();

// Makes the SQLite file at path (created when missing) a data-set file guarded by password:
// writes the salted hash into the table HostivaGuard (replacing an earlier guard).
// Throws ComError when the file cannot be written or is no SQLite file.
void StampDataSetFile(const QString& path, const QString& password = DatabasePassword());

} // namespace db
