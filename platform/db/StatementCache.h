#pragma once
// The prepared statements of one SQLite connection, kept for the next use of the same text
// (the SQLite text, after the Jet rewrite), and the column metadata of its tables.
//
// A text is kept from its second preparation on, so that texts used once (those with the
// values of one row written into them) never push out the ones used again and again.
// A statement is handed out to one user at a time: a text in use already is prepared anew
// for the second user and finalized after it. A statement comes back reset (its read
// transaction ended) and with its bindings cleared. Everything is dropped when the schema may
// have changed (SchemaMayHaveChanged) and when the connection closes.
#include "platform/db/ColumnTypes.h"
#include "platform/db/LiteralParameters.h"
#include "platform/db/SqliteStatement.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace db {

struct StatementSlot {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false; // handed out
    bool live = true;  // still in the cache; a dropped slot finalizes its statement on return
    uint64_t lastUse = 0;
    // The result columns of a recordset on the statement as they were first named and typed
    // (before a first value gave untyped ones their type); empty until then.
    std::vector<ColumnInfo> columns;
    int columnsReprepares = 0; // SQLite's count of re-preparations when they were taken
    // What writing back through such a recordset found of its base table (keys, NULLs).
    bool baseKnown = false;
    bool updatable = false;
    QString table;
    std::vector<int> keyColumns;
    std::vector<std::pair<bool, bool>> keyAndNull; // per column: key, may be NULL
};

// One column of a table as pragma_table_info gives it.
struct TableColumn {
    QString name;
    bool key = false;
    bool notNull = false;
};

class StatementCache {
public:
    static constexpr int kCapacity = 128;

    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The idle cached statement of the text, now handed out; a null statement when there is
    // none (or it is in use).
    SqliteStatement Take(const QByteArray& sql);
    // Keeps a statement just prepared for the text and hands it out as cached; keeps nothing
    // when the text is new, cached already (in use) or every slot is in use.
    SqliteStatement Adopt(const QByteArray& sql, SqliteStatement fresh);
    // The rewritten text of a Jet text seen before; null when unknown.
    const QByteArray* Rewritten(const QString& jetSql) const;
    // Kept from the second rewrite of a text on, as statements are.
    void KeepRewritten(const QString& jetSql, const QByteArray& sql);
    // The values taken out of a Jet text seen before (LiteralParameters.h); null when unknown.
    const ParameterizedSql* Parameterized(const QString& jetSql) const;
    void KeepParameterized(const QString& jetSql, const ParameterizedSql& p);
    // The columns of a table read before; null when unknown.
    const std::vector<TableColumn>* ColumnsOf(const QString& table) const;
    void KeepColumnsOf(const QString& table, std::vector<TableColumn> columns);

    // Drops every statement and every table's columns (statements in use are finalized when
    // they come back). The rewritten texts stay: they depend on the text alone.
    void Clear();
    int Size() const { return int(slots_.size()); }

private:
    void EvictOne();

    QHash<QByteArray, std::shared_ptr<StatementSlot>> slots_;
    QSet<size_t> seen_;    // hashes of the texts prepared before
    QSet<size_t> seenJet_; // hashes of the Jet texts rewritten before
    QSet<size_t> seenParameterized_;
    QHash<QString, QByteArray> rewritten_;
    QHash<QString, ParameterizedSql> parameterized_;
    QHash<QString, std::vector<TableColumn>> tables_; // by the table's name as SQLite gives it
    uint64_t uses_ = 0;
};

} // namespace db
