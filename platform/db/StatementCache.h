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
    char affinity = 'B';     // SQLite's type affinity: 'T'ext, 'I'nteger, 'N'umeric, 'R'eal, 'B'lob
    bool hasDefault = false; // a DEFAULT value
    bool rowid = false;      // the table's AUTOINCREMENT key: its value is the rowid
};

// A table's columns, and whether triggers may change the rows written to it.
struct TableInfo {
    std::vector<TableColumn> columns;
    bool triggers = false;
};

// Whether the hash was noted before; notes it when not (forgetting all past a bound).
bool SeenBefore(QSet<size_t>& seen, size_t hash);

// What was made of a Jet text, kept from the text's second use on.
template <class Value> class TextMemo {
public:
    static constexpr int kCapacity = 512;

    const Value* Find(const QString& text) const {
        const auto it = values_.constFind(text);
        return it == values_.constEnd() ? nullptr : &it.value();
    }
    void Keep(const QString& text, const Value& value) {
        if (!SeenBefore(seen_, qHash(text)))
            return;
        if (values_.size() >= kCapacity)
            values_.clear();
        values_.insert(text, value);
    }
    void Clear() { values_.clear(); }

private:
    QHash<QString, Value> values_;
    QSet<size_t> seen_;
};

// ParameterizeLiterals, a text of a shape met before taken apart as that one was
// (LiteralShape).
ParameterizedSql ParameterizeByShape(const QString& jetSql, TextMemo<LiteralTemplate>& shapes);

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
    // The SQLite text of a Jet text (it depends on the declared types of the tables it
    // names: dropped with the statements), and the values taken out of it
    // (LiteralParameters.h), which depend on the text alone.
    TextMemo<QByteArray> rewritten;
    TextMemo<ParameterizedSql> parameterized;
    // How the texts of a shape are taken apart (by LiteralShape), for texts that come once
    // each with other literals in them (LiteralParameters.h).
    TextMemo<LiteralTemplate> shapes;
    // The columns of a table read before; null when unknown.
    const TableInfo* TableOf(const QString& table) const;
    void KeepTable(const QString& table, TableInfo info);

    // Drops every statement and every table's columns (statements in use are finalized when
    // they come back).
    void Clear();
    int Size() const { return int(slots_.size()); }

private:
    void EvictOne();

    QHash<QByteArray, std::shared_ptr<StatementSlot>> slots_;
    QSet<size_t> seen_;                // hashes of the texts prepared before
    QHash<QString, TableInfo> tables_; // by the table's name as SQLite gives it
    uint64_t uses_ = 0;
};

} // namespace db
