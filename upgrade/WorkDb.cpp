/*
 * Wraps one SQLite connection and turns its failures into DbError. Open must come before the
 * queries; CopyRowsTo then reads through this connection and inserts through another, matching
 * columns by name. It opens no transaction itself, so a caller that wants the copy to be all or
 * nothing brackets it with BeginTrans and CommitTrans on the destination.
 */
#include "upgrade/WorkDb.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <memory>
#include <sqlite3.h>

namespace migrava {
namespace {

// Finalizes on exceptions too; a statement left alive would make sqlite3_close refuse the
// connection.
struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

[[noreturn]] void Throw(const QString& description) {
    DbError e;
    e.codeText = QStringLiteral("Unspecified error");
    e.description = description;
    throw e;
}

// Lets reserved words serve as names; the name itself must hold no closing bracket.
QString QuoteName(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

// Does not go through Close, which can throw; an exception leaving a destructor ends the program.
WorkDb::~WorkDb() {
    if (m_db)
        sqlite3_close_v2(m_db);
}

// Call it straight after the failing call, on the connection that failed: the message is that of
// the latest error there.
void WorkDb::Fail(int rc) const {
    Throw(m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc)));
}

void WorkDb::Open(const QString& path, const QString& password) {
    Close();
    Q_UNUSED(password);
    // Without the CREATE flag a missing file is an error, not a new empty database.
    int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // The text belongs to the handle, which SQLite usually supplies even when opening fails,
        // so it is copied before the close.
        QString text = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        Throw(text);
    }
    sqlite3_busy_timeout(m_db, 5000);
    // A work file is thrown away when a run does not finish, so it needs no flush per write;
    // the finished file is flushed once when it is put in place.
    Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    // A negative size counts KiB, so this is 64 MiB.
    Execute(QStringLiteral("PRAGMA cache_size=-65536"));
}

void WorkDb::Close() {
    if (!m_db)
        return;
    sqlite3* db = m_db;
    // Cleared first, so that the object counts as closed even when the close below throws.
    m_db = nullptr;
    if (sqlite3_close(db) != SQLITE_OK) {
        QString text = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        Throw(text);
    }
}

void WorkDb::Execute(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        QString text = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        Throw(text);
    }
}

void WorkDb::BeginTrans() {
    // Takes the write lock now, so a busy file shows here and not at the first insert.
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void WorkDb::CommitTrans() {
    Execute(QStringLiteral("COMMIT"));
}

long long WorkDb::Count(const QString& sql) {
    sqlite3_stmt* raw = nullptr;
    // The query becomes a subquery, so it must not end in a semicolon.
    QByteArray wrapped = ("SELECT COUNT(*) FROM (" + sql + ")").toUtf8();
    if (int rc = sqlite3_prepare_v2(m_db, wrapped.constData(), -1, &raw, nullptr))
        Fail(rc);
    Stmt stmt(raw);
    int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW)
        Fail(rc);
    return sqlite3_column_int64(raw, 0);
}

bool WorkDb::FirstText(const QString& sql, QString* text) {
    sqlite3_stmt* raw = nullptr;
    if (int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &raw, nullptr))
        Fail(rc);
    Stmt stmt(raw);
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        Fail(rc);
    if (sqlite3_column_type(raw, 0) == SQLITE_NULL)
        Throw(QStringLiteral("Invalid use of Null"));
    *text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    return true;
}

// Prepares the query without stepping it, so no row is read.
QStringList WorkDb::Columns(const QString& sql) {
    sqlite3_stmt* raw = nullptr;
    if (int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &raw, nullptr))
        Fail(rc);
    Stmt stmt(raw);
    QStringList names;
    for (int i = 0, n = sqlite3_column_count(raw); i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(raw, i));
    return names;
}

void WorkDb::CopyRowsTo(WorkDb& dest, const QString& table, const QString& query,
                        const QStringList& columns, const std::function<void()>& onRow) {
    sqlite3_stmt* raw = nullptr;
    if (int rc = sqlite3_prepare_v2(m_db, query.toUtf8().constData(), -1, &raw, nullptr))
        Fail(rc);
    Stmt select(raw);

    QHash<QString, int> sourceIndex;
    sourceIndex.reserve(10);
    for (int i = 0, n = sqlite3_column_count(raw); i < n; ++i)
        sourceIndex.insert(QString::fromUtf8(sqlite3_column_name(raw, i)), i);

    QStringList copied = columns;
    if (copied.isEmpty()) {
        // The same query is prepared on the destination, so its table names must resolve there
        // too. Equal counts plus every destination name found in the source make the sets equal.
        const QStringList destColumns = dest.Columns(query);
        if (destColumns.size() != sourceIndex.size())
            throw ColumnSetMismatch{};
        for (const QString& name : destColumns)
            if (!sourceIndex.contains(name))
                throw ColumnSetMismatch{};
        copied = destColumns;
    }
    std::vector<int> from;
    QStringList quoted, marks;
    for (const QString& name : copied) {
        auto it = sourceIndex.constFind(name);
        if (it == sourceIndex.constEnd())
            Throw(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                 "requested name or ordinal."));
        // Source columns nID, sName, sCode with the list nID, sCode give from = 0, 2 and two marks
        // in the insert.
        from.push_back(it.value());
        quoted << QuoteName(name);
        marks << QStringLiteral("?");
    }
    QByteArray insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QuoteName(table), quoted.join(','), marks.join(','))
                               .toUtf8();
    if (int rc = sqlite3_prepare_v2(dest.m_db, insertSql.constData(), -1, &raw, nullptr))
        dest.Fail(rc);
    Stmt insert(raw);

    for (;;) {
        int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            Fail(rc);
        // Parameters count from 1, result columns from 0.
        for (size_t i = 0; i < from.size(); ++i)
            sqlite3_bind_value(insert.get(), static_cast<int>(i) + 1,
                               sqlite3_column_value(select.get(), from[i]));
        rc = sqlite3_step(insert.get());
        if (rc != SQLITE_DONE)
            dest.Fail(rc);
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert.get());
        if (onRow)
            onRow();
    }
}

} // namespace migrava
