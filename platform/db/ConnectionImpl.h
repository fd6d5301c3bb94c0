#pragma once
// What the recordsets of a connection use of it.
#include "platform/db/Connection.h"
#include "platform/db/SqliteStatement.h"

#include <chrono>
#include <memory>
#include <vector>

namespace db {

class ServerSession;
struct RecordsetData;

struct Connection::Impl {
    Impl();
    ~Impl();
    sqlite3* db = nullptr;
    std::unique_ptr<ServerSession> server; // a server data set in place of a file
    QString path;
    QString connectionString;
    int level = 0; // open transactions, savepoints included
    std::chrono::steady_clock::time_point lockTaken; // when the outermost one began
    // Recordsets whose rows are still being read (see RecordsetData.h).
    mutable std::vector<std::weak_ptr<RecordsetData>> pendingReads;

    // Throws ComError(ADO_E_INVALIDCONNECTION) when the connection is closed.
    void RequireOpen() const;
    // Rewrites the Jet text and prepares it; the provider's error when it cannot.
    SqliteStatement PrepareJet(const QString& jetSql) const;
    // Prepares SQLite text the data layer wrote itself. A statement that may change the data
    // set or end a transaction first reads every pending recordset to its end.
    SqliteStatement PrepareNative(const QByteArray& sql) const;
    [[noreturn]] void Fail(int code) const;
    void ExecNative(const QByteArray& sql) const;
    void AddPendingRead(const std::shared_ptr<RecordsetData>& data) const;
    void FinishPendingReads() const;
    // The number of columns of a table or view; -1 when there is none of that name.
    int ColumnCountOf(const QString& table) const;
};

} // namespace db
