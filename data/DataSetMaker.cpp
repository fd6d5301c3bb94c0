/*
 * Builds a data-set file with SQLite and moves it into place when it is finished. CreateDataSet
 * works on a .part file beside the target: the schema and version rows, the chosen rows and the
 * operator password hashes go in as one transaction. Example rows for an older version come from
 * an in-memory database of the current version, whose matching columns are copied over afterwards.
 * The guard follows once the contents are complete, and the rename comes last. Errors travel as
 * exceptions, and a failure while building removes the .part file.
 */
#include "data/DataSetMaker.h"

#include "data/DataSetScripts.h"
#include "data/DataVersions.h"
#include "data/OperatorPassword.h"
#include "platform/db/ComError.h"
#include "platform/db/DataSetGuard.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace datasets {
namespace {

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// One raw SQLite connection: the files are made below the data layer, which opens only
// finished, guarded data sets.
class SqliteFile {
public:
    explicit SqliteFile(const QString& path) : path_(path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            Fail(QStringLiteral("cannot create %1: %2").arg(path, Error()));
    }
    // Closing rolls back an open transaction, so an exception between BEGIN and COMMIT leaves
    // nothing half written. Statements must be finalized before this, or SQLite refuses to close.
    ~SqliteFile() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs a script of one or more statements and stops at the first that fails. Earlier
    // statements are undone only if the caller has opened a transaction. The second argument
    // serves the error message alone.
    void Run(const QString& sql, const QString& what) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            QString text = QString::fromUtf8(message ? message : "unknown error");
            // SQLite allocated the message, so it is copied and freed before Fail throws.
            sqlite3_free(message);
            Fail(QStringLiteral("%1: %2 (%3)").arg(path_, text, what));
        }
    }

    // Returns the first result column as text, with NULL read as an empty string.
    QStringList Column(const QString& sql) {
        QStringList values;
        sqlite3_stmt* stmt = Prepare(sql);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    // Gives every operator without a password hash the hash of the empty password.
    void HashEmptyOperatorPasswords() {
        // The ids are read to the end before the updates begin, so the changes cannot disturb the
        // query that selects the rows.
        const QStringList ids = Column(QStringLiteral(
            "SELECT nID FROM Operator WHERE sPwdHash IS NULL OR sPwdHash = '' ORDER BY nID"));
        sqlite3_stmt* stmt = Prepare(
            QStringLiteral("UPDATE Operator SET sPwdSalt = ?1, sPwdHash = ?2 WHERE nID = ?3"));
        for (const QString& id : ids) {
            // Called anew for each operator, so no row reuses the result made for another.
            const OperatorPasswordHash h = HashOperatorPassword(QString());
            const QByteArray salt = h.salt.toUtf8(), hash = h.hash.toUtf8();
            sqlite3_bind_text(stmt, 1, salt.constData(), static_cast<int>(salt.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, hash.constData(), static_cast<int>(hash.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt, 3, id.toLongLong());
            const int rc = sqlite3_step(stmt);
            // A statement must be reset before it can be bound and run again for the next
            // operator.
            sqlite3_reset(stmt);
            if (rc != SQLITE_DONE) {
                sqlite3_finalize(stmt);
                Fail(QStringLiteral("%1: %2 (operator passwords)").arg(path_, Error()));
            }
        }
        sqlite3_finalize(stmt);
    }

private:
    QString Error() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    // The caller owns the statement and must finalize it.
    sqlite3_stmt* Prepare(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            Fail(QStringLiteral("%1: %2 (%3)").arg(path_, Error(), sql));
        return stmt;
    }

    QString path_;
    sqlite3* db_ = nullptr;
};

// Makes an SQL identifier and doubles the quotes inside it: a"b becomes "a""b".
QString Quoted(const QString& name) {
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

void RunDefaultRows(SqliteFile& file, int version) {
    for (const QString& script : DefaultRowsScripts(version))
        file.Run(script, QStringLiteral("default rows"));
}

// Rows an older version cannot hold: its System keeps its own version rows, and rights from
// 11 up came with version 500.
QString KeptRows(const QString& table, int version) {
    // Names are compared without case because SQLite treats table names that way.
    if (table.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" WHERE sKey NOT IN ('DataVer', 'DataName')");
    if (version < 500 && table.compare(QLatin1String("Purview"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" WHERE nType < 11");
    // An empty condition lets the whole table be copied.
    return QString();
}

// The example is written for the current version; an older one takes the columns it has.
void CopyExampleInto(const QString& target, int version) {
    // The full example is built in memory first, because its rows may name columns that the older
    // schema lacks.
    SqliteFile example(QStringLiteral(":memory:"));
    example.Run(SchemaScript(kCurrentDataVersion), QStringLiteral("schema"));
    RunDefaultRows(example, kCurrentDataVersion);
    example.Run(ExampleRowsScript(), QStringLiteral("example rows"));
    // Must come before the copy, so that the operators arrive in the target with their hashes.
    example.HashEmptyOperatorPasswords();

    // The path goes into a quoted SQL string, so a single quote in it is doubled.
    QString attach = QString(target).replace('\'', QLatin1String("''"));
    example.Run(QStringLiteral("ATTACH DATABASE '%1' AS dest").arg(attach),
                QStringLiteral("attach"));
    example.Run(QStringLiteral("BEGIN"), QStringLiteral("copy"));
    // The target's tables lead the loop, so a table that only the current version has is not
    // copied. SQLite's own tables, such as sqlite_sequence, are left out.
    const QStringList tables = example.Column(QStringLiteral(
        "SELECT name FROM dest.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (const QString& table : tables) {
        const QStringList own = example.Column(
            QStringLiteral("SELECT name FROM pragma_table_info(%1, 'main')").arg(Quoted(table)));
        QStringList common;
        for (const QString& column :
             example.Column(QStringLiteral("SELECT name FROM pragma_table_info(%1, 'dest')")
                                .arg(Quoted(table))))
            if (own.contains(column, Qt::CaseInsensitive))
                common << Quoted(column);
        // Also true for a table that the current schema no longer has, since its column list in
        // main is empty.
        if (common.isEmpty())
            continue;
        const QString columns = common.join(", ");
        // If the current table has columns a, b and c and the older one a and b, this inserts a
        // and b and drops c. A column that only the target has gets its default value.
        example.Run(QStringLiteral("INSERT INTO dest.%1 (%2) SELECT %2 FROM main.%1%3")
                        .arg(Quoted(table), columns, KeptRows(table, version)),
                    QStringLiteral("example rows of %1").arg(table));
    }
    example.Run(QStringLiteral("COMMIT"), QStringLiteral("copy"));
    // Has to follow the COMMIT, as a database with an open transaction cannot be detached.
    example.Run(QStringLiteral("DETACH DATABASE dest"), QStringLiteral("detach"));
}

// Missing files are no error. The side files go too, because SQLite could take a journal left by
// an old file for one that belongs to a new file of the same name.
void RemoveDataSetFile(const QString& path) {
    for (const QString& name : {path, path + "-journal", path + "-wal", path + "-shm"})
        if (QFile::exists(name) && !QFile::remove(name))
            Fail(QStringLiteral("cannot remove %1").arg(name));
}

} // namespace

void CreateDataSet(const QString& path, int version, const DataSetOptions& options) {
    // Checked first because SchemaScript answers an unknown version with an empty script, which
    // SQLite would run without an error.
    if (!IsDataVersion(version))
        Fail(QStringLiteral("%1: there is no data version %2").arg(path).arg(version));
    if (QFile::exists(path) && !options.replace)
        Fail(QStringLiteral("%1 exists already").arg(path));

    const QString part = path + QStringLiteral(".part");
    // A .part file left by an interrupted run would already hold tables and clash with the schema.
    RemoveDataSetFile(part);
    try {
        {
            SqliteFile file(part);
            // Transactions do not nest in SQLite, so the scripts run before the COMMIT must not
            // begin one of their own.
            file.Run(QStringLiteral("BEGIN"), QStringLiteral("schema"));
            file.Run(SchemaScript(version), QStringLiteral("schema %1").arg(version));
            file.Run(QStringLiteral("INSERT INTO System (sKey, sValue) VALUES ('DataVer', '%1'), "
                                    "('DataName', '%2')")
                         .arg(DataVerText(version), QLatin1String(kDataName)),
                     QStringLiteral("version rows"));
            // An example of an older version gets no default rows here, since CopyExampleInto
            // brings them along with the example rows and they would be inserted twice.
            if (options.content == DataSetContent::Defaults ||
                (options.content == DataSetContent::Example && version == kCurrentDataVersion))
                RunDefaultRows(file, version);
            if (options.content == DataSetContent::Example && version == kCurrentDataVersion)
                file.Run(ExampleRowsScript(), QStringLiteral("example rows"));
            file.HashEmptyOperatorPasswords();
            file.Run(QStringLiteral("COMMIT"), QStringLiteral("schema"));
        }
        // The block above has closed its connection by now, so the copy attaches a committed file.
        if (options.content == DataSetContent::Example && version != kCurrentDataVersion)
            CopyExampleInto(part, version);
        if (options.guard)
            db::StampDataSetFile(part, options.password.value_or(db::DatabasePassword()));
    } catch (const db::ComError& e) {
        // The connections were closed while the exception unwound, which matters on Windows, where
        // an open file cannot be deleted. The error then leaves as the std::runtime_error that
        // callers are promised.
        RemoveDataSetFile(part);
        Fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())));
    } catch (...) {
        RemoveDataSetFile(part);
        throw;
    }
    // QFile::rename does not overwrite, so the old file has to go first. It is kept until here, so
    // a failed build leaves it untouched.
    RemoveDataSetFile(path);
    if (!QFile::rename(part, path)) {
        RemoveDataSetFile(part);
        Fail(QStringLiteral("cannot move the new data set to %1").arg(path));
    }
}

} // namespace datasets
