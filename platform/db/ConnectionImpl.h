#pragma once
// What the recordsets of a connection use of it.
#include "platform/db/Connection.h"
#include "platform/db/JetSqlRewriter.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/StatementCache.h"

#include <QHash>
#include <chrono>
#include <memory>
#include <optional>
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
    int level = 0;                                   // open transactions, savepoints included
    std::chrono::steady_clock::time_point lockTaken; // when the outermost one began
    // Recordsets whose rows are still being read (see RecordsetData.h).
    mutable std::vector<std::weak_ptr<RecordsetData>> pendingReads;
    // Statements kept for their next use; dropped whenever the schema may have changed.
    mutable StatementCache statements;
    mutable unsigned schemaGeneration = 0; // counts the changes the connection saw coming
    mutable unsigned cachedGeneration = 0; // the generation the cache was filled under

    // Throws ComError(ADO_E_INVALIDCONNECTION) when the connection is closed.
    void RequireOpen() const;
    // The SQLite text of a Jet text (kept for texts that recur).
    QByteArray Rewrite(const QString& jetSql) const;
    // Rewrites the Jet text and prepares it, with the values it compares with as bound
    // parameters (LiteralParameters.h); the provider's error when it cannot.
    SqliteStatement PrepareJet(const QString& jetSql) const;
    // Prepares SQLite text the data layer wrote itself (or takes the statement of the same
    // text from the cache). A statement that may change the data set or end a transaction
    // first reads every pending recordset to its end.
    SqliteStatement PrepareNative(const QByteArray& sql) const;
    // The schema may differ from what the cached statements and columns were made for: a
    // statement came back re-prepared by SQLite (another connection changed the schema).
    void SchemaMayHaveChanged() const { ++schemaGeneration; }
    void DropCacheIfSchemaChanged() const;
    // The columns of a table (pragma_table_info) and its triggers, from the cache when read
    // before.
    TableInfo TableOf(const QString& table) const;
    // The cached statement of the text, else one prepared now (kept when the text recurs).
    SqliteStatement Acquire(const QByteArray& sql) const;
    // Prepares the text anew, passing the cache by.
    SqliteStatement PrepareFresh(const QByteArray& sql) const;
    [[noreturn]] void Fail(int code) const;
    void ExecNative(const QByteArray& sql) const;
    void AddPendingRead(const std::shared_ptr<RecordsetData>& data) const;
    void FinishPendingReads() const;
    // The declared types of a table's or view's columns, for the rewrite of Jet's operators;
    // every table's are read at once, again after the schema may have changed.
    const std::vector<jet::SchemaColumn>* SchemaColumnsOf(const QString& table) const;
    mutable std::optional<QHash<QString, std::vector<jet::SchemaColumn>>> schemaColumns;
    mutable unsigned schemaColumnsGeneration = 0;
    // The number of columns of a table or view; -1 when there is none of that name.
    int ColumnCountOf(const QString& table) const;
};

} // namespace db
