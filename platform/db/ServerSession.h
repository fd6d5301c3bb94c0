#pragma once
// A data set on a PostgreSQL server, behind a Connection: opening it from a SQLOLEDB
// connection string, running statements, the write lock, and the provider's errors. Only the
// data layer sees it; above it a server data set is a Connection like a file.
#include "platform/db/ColumnTypes.h"
#include "platform/db/JetSqlRewriter.h"
#include "platform/db/StatementCache.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// A result that clears itself.
using ServerResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// What the data layer knows of one column of a table of the catalog.
struct ServerColumn {
    QString name;    // as the schema spells it; the server keeps it folded to lower case
    QByteArray type; // the declared type in the data layer's terms ("VARCHAR(50)", "BIT")
    bool notNull = false;
    bool key = false;
};
struct ServerTable {
    QString name;                     // as the schema spells it
    QHash<int, ServerColumn> columns; // by attribute number
};

// How a value of a result column becomes a SqlValue. A computed numeric becomes the blob of
// its digits, as a file gives a computed decimal.
enum class ServerStorage { Integer, Real, Text, Flag, Decimal };

class ServerSession {
public:
    // connectionString: "Provider=SQLOLEDB...; Data Source=HOST[:PORT] or a socket folder;
    // Initial Catalog=NAME; User ID=...; Password=..."; user and password stand in for keys
    // the string lacks. ComError E_FAIL with the server's description when it refuses or
    // cannot be reached (within the connect timeout), or when the catalog is no data set.
    static std::unique_ptr<ServerSession> Open(const QString& connectionString, const QString& user,
                                               const QString& password);
    ~ServerSession();

    // Runs the Jet text, rewritten for the server. Inside a transaction a failing statement
    // leaves the transaction as it was before it, as in a file.
    ServerResult RunJet(const QString& jetSql);
    // Runs text of the data layer's own with text parameters (nullopt: NULL).
    ServerResult Run(const QByteArray& sql,
                     const std::vector<std::optional<QByteArray>>& params = {});
    // The same for a text that comes again and again with other parameters (a recordset's
    // writes): from its second use it runs as a statement the server has prepared.
    ServerResult RunRecurring(const QByteArray& sql,
                              const std::vector<std::optional<QByteArray>>& params);
    long LastChanges() const { return lastChanges_; }

    // The outermost transaction takes the data set's write lock, waiting at most the busy
    // timeout; then ComError with IsBusy().
    void Begin(int level);
    void Commit(int level);
    void Rollback(int level);
    bool InTransaction() const;

    const ServerTable& Table(Oid oid);
    // A name as the schema spells it, from the folded form the server gives.
    QString Spelling(const QString& folded) const { return spellings_.value(folded, folded); }
    QString Catalog() const { return catalog_; }

    // How column i of result keeps its values; a decimal stays exact (as text when of a
    // table, whose column gives the type, else as a computed decimal).
    static ServerStorage StorageOf(const PGresult* result, int i);
    static SqlValue Value(const PGresult* result, int row, int i, ServerStorage storage);

private:
    ServerSession() = default;
    // mayPrepare: a text of the data layer's own, which recurs with other parameters.
    ServerResult Exec(const QByteArray& sql, const std::vector<std::optional<QByteArray>>& params,
                      bool guarded, bool mayPrepare = false);
    // The statement under a savepoint of its own: the savepoint, the statement and the release
    // reach the server together. Null results where the server gave none (a lost connection).
    struct Guarded {
        ServerResult savepoint, statement;
    };
    Guarded ExecUnderSavepoint(const QByteArray& sql, const QByteArray* prepared,
                               const std::vector<const char*>& values);
    // The name the server knows the text by, prepared on its second use (on its first when
    // atOnce); null while it runs as text.
    const QByteArray* PreparedName(const QByteArray& sql, int params, bool atOnce = false);
    [[noreturn]] void Fail(const PGresult* result) const;

    // The declared types of every table and view, read at the first statement that needs
    // them and again after a statement that may change the schema.
    const std::vector<jet::SchemaColumn>* ColumnsOf(const QString& table);
    void InstallFunctions();

    PGconn* conn_ = nullptr;
    std::optional<QHash<QString, std::vector<jet::SchemaColumn>>> schema_;
    // The server text of a Jet text, rewritten once for every text that differs only in the
    // values it compares with (LiteralParameters.h): where those values go back in.
    struct MarkedRewrite {
        QString text;
        std::vector<qsizetype> marks; // of each ?, in the values' order
    };
    QString Rewritten(const QString& jetSql);
    TextMemo<LiteralTemplate> shapes_;
    TextMemo<MarkedRewrite> rewrites_;
    QString catalog_;
    long lastChanges_ = 0;
    QHash<Oid, ServerTable> tables_;
    QHash<QString, QString> spellings_;      // folded name -> spelling, from the catalog's comments
    QHash<QByteArray, QByteArray> prepared_; // text -> name of its prepared statement
    QSet<QByteArray> usedOnce_;              // texts run once, prepared when they come again
    QSet<QByteArray> refused_;               // texts the server would not prepare
};

inline SqlValue ServerSession::Value(const PGresult* result, int row, int i,
                                     ServerStorage storage) {
    SqlValue v;
    const int bytes = PQgetlength(result, row, i);
    if (bytes == 0 && PQgetisnull(result, row, i)) // only NULL and '' have no bytes
        return v;
    const char* text = PQgetvalue(result, row, i);
    switch (storage) {
    case ServerStorage::Integer: {
        // Whole numbers come as their digits after an optional '-', nothing else.
        const bool negative = bytes > 0 && *text == '-';
        std::uint64_t magnitude = 0;
        for (int k = negative ? 1 : 0; k < bytes; ++k)
            magnitude = magnitude * 10 + std::uint64_t(text[k] - '0');
        v.storage = SQLITE_INTEGER;
        v.integer = sqlite3_int64(negative ? 0 - magnitude : magnitude);
        break;
    }
    case ServerStorage::Real:
        v.storage = SQLITE_FLOAT;
        v.real = std::strtod(text, nullptr);
        break;
    case ServerStorage::Flag:
        v.storage = SQLITE_INTEGER;
        v.integer = *text == 't' ? 1 : 0;
        break;
    case ServerStorage::Text:
        v.storage = SQLITE_TEXT;
        v.text = text;
        v.bytes = bytes;
        break;
    case ServerStorage::Decimal:
        v.storage = SQLITE_BLOB;
        v.text = text;
        v.bytes = bytes;
        break;
    }
    return v;
}

} // namespace db
