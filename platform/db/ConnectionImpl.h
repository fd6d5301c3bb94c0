#pragma once
// What the recordsets of a connection use of it.
#include "platform/db/Connection.h"
#include "platform/db/SqliteStatement.h"

#include <chrono>

namespace db {

struct Connection::Impl {
    sqlite3* db = nullptr;
    QString path;
    int level = 0; // open transactions, savepoints included
    std::chrono::steady_clock::time_point lockTaken; // when the outermost one began

    // Throws ComError(ADO_E_INVALIDCONNECTION) when the connection is closed.
    void RequireOpen() const;
    // Rewrites the Jet text and prepares it; the provider's error when it cannot.
    SqliteStatement PrepareJet(const QString& jetSql) const;
    // Prepares SQLite text the data layer wrote itself.
    SqliteStatement PrepareNative(const QByteArray& sql) const;
    [[noreturn]] void Fail(int code) const;
    void ExecNative(const QByteArray& sql) const;
};

} // namespace db
