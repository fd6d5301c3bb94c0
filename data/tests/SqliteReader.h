/*
 * Opens one SQLite file for a test and turns query results into strings that assertions can
 * compare. Reads go through Rows, which prepares, steps and finalizes a statement on the
 * connection held for the object's lifetime; Value, Tables and Columns build on Rows, and Count on
 * Value. Run executes SQL whose rows are not wanted. A failed open, prepare or Run is recorded as
 * a non-fatal googletest failure, so the calling test carries on.
 */
#pragma once
// Reads a made data-set file straight through SQLite, below the data layer.
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

class SqliteReader {
public:
    explicit SqliteReader(const QString& path) {
        // SQLITE_OPEN_CREATE is left out, so a missing file fails here instead of becoming a new
        // empty database.
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK)
            << path.toStdString();
    }
    ~SqliteReader() { sqlite3_close(db_); }

    // The rows of a query, each row's columns joined by '|' (NULL as "NULL").
    QStringList Rows(const QString& sql) const {
        QStringList rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql.toStdString();
            return rows;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList columns;
            // The type is checked first because a NULL read as text would look the same as an
            // empty string. A row of 1, NULL, 'a' becomes "1|NULL|a".
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                columns << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                                ? QStringLiteral("NULL")
                                : QString::fromUtf8(
                                      reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
            rows << columns.join('|');
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    QString Value(const QString& sql) const {
        QStringList rows = Rows(sql);
        return rows.isEmpty() ? QStringLiteral("<no row>") : rows.first();
    }
    int Count(const QString& table) const {
        // A failed query yields "<no row>", which toInt turns into 0.
        return Value(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
    }
    QStringList Tables() const {
        return Rows("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT "
                    "LIKE 'sqlite_%' AND name <> 'HostivaGuard' ORDER BY name");
    }
    QStringList Columns(const QString& table) const {
        QStringList names =
            Rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        // Sorted by name, so comparisons do not depend on the order of declaration.
        names.sort();
        return names;
    }
    void Run(const QString& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << (error ? error : "?") << " in " << sql.toStdString();
            sqlite3_free(error);
        }
    }

private:
    sqlite3* db_ = nullptr;
};
