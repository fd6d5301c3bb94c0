#pragma once
// The upgrade's own connection to one of its work files (the work copy or the template copy).
// Rows travel between two of them as SQLite values through prepared statements, so that every
// value arrives exactly as stored (texts, exact decimals, dates, NULL).
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

struct sqlite3;

namespace migrava {

// A database error: the text for its code and the provider's description, shown together.
struct DbError {
    unsigned code = 0x80004005u;
    QString codeText;
    QString description;
    QString Message() const { return codeText + QStringLiteral("\n\n") + description; }
};

// The two sides of a whole-table copy do not have the same column set.
struct ColumnSetMismatch {};

class WorkDb {
public:
    WorkDb() = default;
    ~WorkDb();
    WorkDb(const WorkDb&) = delete;
    WorkDb& operator=(const WorkDb&) = delete;

    // Opens the file with the data sets' database password; throws DbError.
    void Open(const QString& path, const QString& password);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    void Execute(const QString& sql);
    void BeginTrans();
    void CommitTrans();
    // Rows a query selects.
    long long Count(const QString& sql);
    // The text of the first column of the query's first row; false when there is no row.
    // A NULL value is a database error.
    bool FirstText(const QString& sql, QString* text);
    // Column names of a query, as the file spells them.
    QStringList Columns(const QString& sql);

    // Copies every row that the query selects here into `table` of `dest`. With no column
    // list the query must select the same column set on both sides (any order, exact names;
    // otherwise ColumnSetMismatch) and every column is copied by name; with a list, only the
    // listed columns, each of which must exist here and there. onRow runs after each row.
    void CopyRowsTo(WorkDb& dest, const QString& table, const QString& query,
                    const QStringList& columns, const std::function<void()>& onRow);

    sqlite3* Handle() const { return m_db; }

private:
    [[noreturn]] void Fail(int rc) const;
    sqlite3* m_db = nullptr;
};

} // namespace migrava
