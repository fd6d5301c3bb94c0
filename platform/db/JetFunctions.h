#pragma once
// The Jet functions the system's SQL calls that SQLite lacks, registered on each connection:
// LEN, JETLEFT/JETRIGHT (LEFT/RIGHT after rewriting), MID, YEAR, MONTH, DAY, HOUR, MINUTE,
// SECOND, UCASE, LCASE and NOW. Lengths and positions count characters, not bytes.
struct sqlite3;

namespace db::jet {

// Returns the SQLite result code of the first registration that failed, or SQLITE_OK.
int RegisterJetFunctions(sqlite3* db);

} // namespace db::jet
