#include "platform/db/DataSetGuard.h"

#include "platform/AppPath.h"
#include "platform/IniFile.h"
#include "platform/Pbkdf2.h"
#include "platform/db/ComError.h"
#include "platform/db/DataSetGuardCheck.h"
#include "platform/db/SqliteErrors.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {

// The password that opens the shipped templates and the example data set.
const char kDefaultPassword[] = "Hv7#Lodge:Dorm&Bed42";
const char kMethod[] = "PBKDF2-HMAC-SHA256";
constexpr int kIterations = 4096;
// A guard that asks for more rounds than any file of ours holds is no data set of ours; without
// this bound a crafted file could keep the opening busy for hours.
constexpr int kMaxIterations = 1000000;
constexpr int kSaltBytes = 16;

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

[[noreturn]] void NoDataSet(const QString& path) {
    throw ComError(E_FAIL, QStringLiteral("'%1' 不是本系统的数据集文件。").arg(path),
                   QStringLiteral("Microsoft JET Database Engine"));
}

void Exec(sqlite3* db, const char* sql, const QString& path) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc, path);
}

} // namespace

QString DatabasePassword() {
    const platform::IniFile ini(platform::ProgramFolder() + QStringLiteral("Hostiva.ini"));
    return ini.GetString(QStringLiteral("Database"), QStringLiteral("Password"),
                         QString::fromLatin1(kDefaultPassword));
}

void StampDataSetFile(const QString& path, const QString& password) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    int rc =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc, path);

    const QByteArray salt = platform::RandomSalt(kSaltBytes);
    const QByteArray hash = platform::Pbkdf2Sha256(password, salt, kIterations);

    Exec(db, "BEGIN IMMEDIATE", path);
    Exec(db,
         "DROP TABLE IF EXISTS HostivaGuard;"
         "CREATE TABLE HostivaGuard (nVersion INTEGER NOT NULL, sMethod TEXT NOT NULL, "
         "nIterations INTEGER NOT NULL, sSalt TEXT NOT NULL, sHash TEXT NOT NULL)",
         path);
    Statement insert;
    rc = sqlite3_prepare_v2(db, "INSERT INTO HostivaGuard VALUES (1, ?, ?, ?, ?)", -1, &insert.stmt,
                            nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc, path);
    const QByteArray saltHex = salt.toHex();
    const QByteArray hashHex = hash.toHex();
    sqlite3_bind_text(insert.stmt, 1, kMethod, -1, SQLITE_STATIC);
    sqlite3_bind_int(insert.stmt, 2, kIterations);
    sqlite3_bind_text(insert.stmt, 3, saltHex.constData(), int(saltHex.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert.stmt, 4, hashHex.constData(), int(hashHex.size()), SQLITE_STATIC);
    rc = sqlite3_step(insert.stmt);
    if (rc != SQLITE_DONE)
        ThrowSqliteError(db, rc, path);
    Exec(db, "COMMIT", path);
}

void CheckDataSetGuard(sqlite3* db, const QString& password, const QString& path) {
    Statement select;
    int rc = sqlite3_prepare_v2(db, "SELECT sMethod, nIterations, sSalt, sHash FROM HostivaGuard",
                                -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Only a file that opens and lacks the guard is no data set; a file that cannot be
        // read (locked, no permission, I/O error, damaged) says why.
        if ((rc & 0xFF) != SQLITE_ERROR)
            ThrowSqliteError(db, rc, path);
        NoDataSet(path);
    }
    rc = sqlite3_step(select.stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            ThrowSqliteError(db, rc, path);
        NoDataSet(path);
    }
    const char* method = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
    const int iterations = sqlite3_column_int(select.stmt, 1);
    const QByteArray salt =
        QByteArray::fromHex(reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2)));
    const QByteArray hash =
        QByteArray::fromHex(reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 3)));
    if (!method || qstrcmp(method, kMethod) != 0 || iterations < 1 || iterations > kMaxIterations ||
        salt.isEmpty())
        NoDataSet(path);
    if (!platform::SameBytes(platform::Pbkdf2Sha256(password, salt, iterations), hash))
        throw ComError(DB_SEC_E_AUTH_FAILED, QStringLiteral("不是有效的密码。"),
                       QStringLiteral("Microsoft JET Database Engine"));
}

} // namespace db
