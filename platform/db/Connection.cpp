#include "platform/db/Connection.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataSetGuardCheck.h"
#include "platform/db/DataVersion.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetSqlRewriter.h"
#include "platform/db/LiteralParameters.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/ServerSession.h"
#include "platform/db/SqliteErrors.h"
#include "platform/db/WriteLock.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

bool IsJetProvider(const QString& provider) {
    return provider.startsWith(QLatin1String("Microsoft.Jet.OLEDB."), Qt::CaseInsensitive);
}

bool IsServerProvider(const QString& provider) {
    return provider.startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive);
}

// Ends a server transaction of the level; the outermost gives the write lock back, also when
// ending it fails (the server has ended it then).
template <class End> void EndServerTransaction(Connection::Impl& impl, int level, End end) {
    try {
        end();
    } catch (...) {
        if (level == 1)
            WriteLockReleased(impl.lockTaken);
        throw;
    }
    if (level == 1)
        WriteLockReleased(impl.lockTaken);
    impl.level = level - 1;
}

[[noreturn]] void NoTransaction() {
    throw ComError(XACT_E_NOTRANSACTION, QStringLiteral("没有活动事务。"),
                   QStringLiteral("Microsoft JET Database Engine"));
}

// No write-ahead log lies beside the file, or an empty one (a look leaves one behind): all that
// was committed to the file is in the file itself.
bool LogIsEmpty(const QByteArray& file) {
    struct stat st {};
    return ::stat((file + "-wal").constData(), &st) != 0 ? errno == ENOENT : st.st_size == 0;
}

// The file opened and its guard checked. Null when a read-only look cannot read the file
// because its folder takes no log and none lies beside it (see Open); throws otherwise.
sqlite3* OpenChecked(const QByteArray& name, const QString& path, const QString& password,
                     int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK)
            ThrowSqliteError(db, rc, path);
        sqlite3_busy_timeout(db, BusyTimeoutMs());
        CheckDataSetGuard(db, password, path);
    } catch (...) {
        const int code = db ? sqlite3_extended_errcode(db) : SQLITE_OK;
        const bool noLog =
            (flags & SQLITE_OPEN_READONLY) && !(flags & SQLITE_OPEN_URI) &&
            (code == SQLITE_READONLY_DIRECTORY || (code & 0xFF) == SQLITE_CANTOPEN) &&
            LogIsEmpty(name);
        sqlite3_close_v2(db);
        if (noLog)
            return nullptr;
        throw;
    }
    return db;
}

QByteArray ImmutableUri(const QByteArray& file) {
    QByteArray absolute = file.startsWith('/') ? file : QByteArray("./") + file;
    return "file:" + absolute.toPercentEncoding("/") + "?immutable=1";
}

// The System rows say that this is a data set of the current data version.
bool IsCurrentDataSet(sqlite3* db) {
    const auto value = [db](const char* key, Variant& out) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QByteArray("SELECT sValue FROM System WHERE sKey='") + key + "'";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
                const sqlite3_int64 n = sqlite3_column_int64(stmt, 0);
                if (n >= INT32_MIN && n <= INT32_MAX)
                    out = Variant(std::int32_t(n));
            } else if (sqlite3_column_type(stmt, 0) == SQLITE_TEXT) {
                out = Variant(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                      sqlite3_column_bytes(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
    };
    Variant name, versionValue;
    value("DataName", name);
    value("DataVer", versionValue);
    int version = 0;
    return name.vt() == VT_BSTR && name.ToString() == QLatin1String(kDataName) &&
           DataVersionOf(versionValue, version) && version == kCurrentDataVersion;
}

bool PragmaOnlyTells(const char* name) {
    static const char* const kTelling[] = {"table_info",  "table_xinfo", "index_info",
                                           "index_xinfo", "index_list",  "foreign_key_list"};
    for (const char* telling : kTelling)
        if (name && qstricmp(name, telling) == 0)
            return true;
    return false;
}

// Everything that may change the schema, or what a prepared statement compiled in, moves
// the connection's schema generation on, so that the cache is dropped before its next use.
// SQLite asks while preparing, before the statement runs: a statement that asked is never
// kept, so that it asks again at every use. A rollback may undo a change of the schema.
int WatchSchema(void* impl, int action, const char* arg1, const char* arg2, const char*,
                const char*) {
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        static_cast<const Connection::Impl*>(impl)->SchemaMayHaveChanged();
        break;
    case SQLITE_PRAGMA: // a pragma that sets something (those that only tell take an argument)
        if (arg2 && !PragmaOnlyTells(arg1))
            static_cast<const Connection::Impl*>(impl)->SchemaMayHaveChanged();
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        if (arg1 && qstricmp(arg1, "ROLLBACK") == 0)
            static_cast<const Connection::Impl*>(impl)->SchemaMayHaveChanged();
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// BEGIN, COMMIT and the like count as read-only but end or start a transaction.
void FinishPendingReadsBefore(const Connection::Impl& impl, sqlite3_stmt* stmt) {
    if (!sqlite3_stmt_readonly(stmt) || sqlite3_column_count(stmt) == 0)
        impl.FinishPendingReads();
}

void FinishStatement(const Connection::Impl& impl, sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        impl.Fail(rc);
}
} // namespace

Connection::Impl::Impl() = default;
Connection::Impl::~Impl() = default;

void Connection::Impl::RequireOpen() const {
    if (!db && !server)
        throw ComError(ADO_E_INVALIDCONNECTION,
                       QStringLiteral("连接不能用于执行此操作。在此上下文中它可能已被关闭或无效。"),
                       QStringLiteral("ADODB.Connection"));
}

void Connection::Impl::Fail(int code) const {
    ThrowSqliteError(db, code, path);
}

void Connection::Impl::DropCacheIfSchemaChanged() const {
    if (cachedGeneration == schemaGeneration)
        return;
    statements.Clear();
    cachedGeneration = schemaGeneration;
}

SqliteStatement Connection::Impl::Acquire(const QByteArray& sql) const {
    RequireOpen();
    DropCacheIfSchemaChanged();
    SqliteStatement owned = statements.Take(sql);
    if (!owned.get()) {
        const unsigned generation = schemaGeneration;
        owned = PrepareFresh(sql);
        if (generation == schemaGeneration)
            owned = statements.Adopt(sql, std::move(owned));
    }
    return owned;
}

SqliteStatement Connection::Impl::PrepareNative(const QByteArray& sql) const {
    SqliteStatement owned = Acquire(sql);
    FinishPendingReadsBefore(*this, owned.get());
    return owned;
}

SqliteStatement Connection::Impl::PrepareFresh(const QByteArray& sql) const {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, &tail);
    SqliteStatement owned(stmt);
    if (rc != SQLITE_OK)
        Fail(rc);
    if (!stmt)
        throw ComError(DB_E_ERRORSINCOMMAND, QStringLiteral("SQL 语句无效。应为 'DELETE'、"
                                                            "'INSERT'、'PROCEDURE'、'SELECT' 或 "
                                                            "'UPDATE'。"));
    for (; tail && *tail; ++tail)
        if (!QChar::isSpace(uchar(*tail)) && *tail != ';')
            throw ComError(DB_E_ERRORSINCOMMAND, QStringLiteral("在 SQL 语句结尾之后找到字符。"));
    return owned;
}

namespace {

// SQLite's type affinity of a declared type.
char AffinityOf(const QByteArray& declared) {
    const QByteArray type = declared.toUpper();
    if (type.contains("INT"))
        return 'I';
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return 'T';
    if (type.isEmpty() || type.contains("BLOB"))
        return 'B';
    if (type.contains("REAL") || type.contains("FLOA") || type.contains("DOUB"))
        return 'R';
    return 'N';
}

} // namespace

TableInfo Connection::Impl::TableOf(const QString& table) const {
    DropCacheIfSchemaChanged();
    if (const TableInfo* known = statements.TableOf(table))
        return *known;
    const QByteArray tableUtf8 = table.toUtf8();
    TableInfo info;
    int rc;
    {
        const SqliteStatement columns =
            PrepareNative("SELECT name, pk, \"notnull\", type, dflt_value IS NOT NULL "
                          "FROM pragma_table_info(?) ORDER BY pk");
        sqlite3_bind_text(columns.get(), 1, tableUtf8.constData(), int(tableUtf8.size()),
                          SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            TableColumn c;
            const QByteArray name(
                reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
            c.name = QString::fromUtf8(name);
            c.key = sqlite3_column_int(columns.get(), 1) > 0;
            c.notNull = sqlite3_column_int(columns.get(), 2) != 0;
            c.affinity = AffinityOf(
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 3))));
            c.hasDefault = sqlite3_column_int(columns.get(), 4) != 0;
            int autoIncrement = 0;
            if (c.key && sqlite3_table_column_metadata(db, nullptr, tableUtf8.constData(),
                                                       name.constData(), nullptr, nullptr, nullptr,
                                                       nullptr, &autoIncrement) == SQLITE_OK)
                c.rowid = autoIncrement != 0;
            info.columns.push_back(std::move(c));
        }
    }
    if (rc == SQLITE_DONE) {
        const SqliteStatement triggers = PrepareNative(
            "SELECT 1 FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE "
            "UNION ALL SELECT 1 FROM sqlite_temp_schema WHERE type = 'trigger' AND "
            "tbl_name = ?1 COLLATE NOCASE");
        sqlite3_bind_text(triggers.get(), 1, tableUtf8.constData(), int(tableUtf8.size()),
                          SQLITE_TRANSIENT);
        rc = sqlite3_step(triggers.get());
        info.triggers = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) // what a failed read gave is not kept
            statements.KeepTable(table, info);
    }
    return info;
}

void Connection::Impl::AddPendingRead(const std::shared_ptr<RecordsetData>& data) const {
    std::erase_if(pendingReads, [&](const std::weak_ptr<RecordsetData>& w) {
        const std::shared_ptr<RecordsetData> d = w.lock();
        return !d || d->AllRead() || d == data;
    });
    pendingReads.push_back(data);
}

void Connection::Impl::FinishPendingReads() const {
    // A read that fails has let go of its statement; the others stay listed.
    while (!pendingReads.empty()) {
        const std::shared_ptr<RecordsetData> d = pendingReads.back().lock();
        pendingReads.pop_back();
        if (d)
            d->ReadAll();
    }
}

const std::vector<jet::SchemaColumn>*
Connection::Impl::SchemaColumnsOf(const QString& table) const {
    if (!schemaColumns || schemaColumnsGeneration != schemaGeneration) {
        schemaColumns.emplace();
        schemaColumnsGeneration = schemaGeneration;
        sqlite3_stmt* stmt = nullptr;
        const char* sql = "SELECT m.name, p.name, p.type FROM sqlite_schema m, "
                          "pragma_table_info(m.name) p WHERE m.type IN ('table', 'view') "
                          "ORDER BY m.name, p.cid";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            auto text = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            };
            while (sqlite3_step(stmt) == SQLITE_ROW)
                (*schemaColumns)[text(0).toLower()].push_back(
                    {text(1),
                     QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)))});
        }
        sqlite3_finalize(stmt);
    }
    const auto found = schemaColumns->constFind(table.toLower());
    return found == schemaColumns->cend() ? nullptr : &found.value();
}

QByteArray Connection::Impl::Rewrite(const QString& jetSql) const {
    DropCacheIfSchemaChanged();
    if (const QByteArray* known = statements.rewritten.Find(jetSql))
        return *known;
    const QByteArray sql = jet::RewriteToSqlite(jetSql, [this](const QString& table) {
                               return SchemaColumnsOf(table);
                           }).toUtf8();
    statements.rewritten.Keep(jetSql, sql);
    return sql;
}

SqliteStatement Connection::Impl::PrepareJet(const QString& jetSql) const {
    RequireOpen();
    SqliteStatement owned;
    const ParameterizedSql* known = statements.parameterized.Find(jetSql);
    ParameterizedSql made;
    if (!known) {
        made = ParameterizeByShape(jetSql, statements.shapes);
        statements.parameterized.Keep(jetSql, made);
    }
    const ParameterizedSql& p = known ? *known : made;
    if (!p.values.empty()) {
        // What is refused is refused on the text as written, with its own message.
        try {
            owned = Acquire(Rewrite(p.sql));
            if (BindLiterals(owned.get(), p.values) != SQLITE_OK)
                owned = SqliteStatement();
        } catch (const ComError&) {
            owned = SqliteStatement();
        }
    }
    if (!owned.get())
        owned = Acquire(Rewrite(jetSql));
    FinishPendingReadsBefore(*this, owned.get());
    return owned;
}

void Connection::Impl::ExecNative(const QByteArray& sql) const {
    RequireOpen();
    FinishPendingReads();
    const SqliteStatement stmt = PrepareNative(sql);
    FinishStatement(*this, stmt.get());
}

int Connection::Impl::ColumnCountOf(const QString& table) const {
    if (server) {
        QString folded = table.toLower();
        folded.replace(u'"', QStringLiteral("\"\""));
        try {
            const ServerResult r = server->Run("SELECT * FROM \"" + folded.toUtf8() + "\" LIMIT 0");
            return PQnfields(r.get());
        } catch (const ComError&) {
            return -1;
        }
    }
    if (!db)
        return -1;
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(quoted).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return -1;
    }
    const int count = sqlite3_column_count(stmt);
    sqlite3_finalize(stmt);
    return count;
}

Connection::Connection() : impl_(std::make_unique<Impl>()) {}

Connection::~Connection() {
    try {
        Close();
    } catch (...) {
        // Closing never fails in a way a destructor could act on.
    }
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password,
                      long) {
    if (impl_->db || impl_->server)
        throw ComError(ADO_E_OBJECTOPEN, QStringLiteral("对象打开时，不允许操作。"),
                       QStringLiteral("ADODB.Connection"));
    const JetConnectionString parsed = ParseConnectionString(connectionString);
    if (IsServerProvider(parsed.provider)) {
        impl_->server = ServerSession::Open(connectionString, user, password);
        impl_->level = 0;
        impl_->connectionString = connectionString;
        return;
    }
    if (!IsJetProvider(parsed.provider))
        throw ComError(ADO_E_PROVIDERNOTFOUND,
                       QStringLiteral("未找到提供程序。该程序可能未正确安装。"),
                       QStringLiteral("ADODB.Connection"));
    const QString path = parsed.dataSource;
    const bool readOnly = IsReadOnlyMode(parsed.mode);
    const QByteArray file = platform::FileNameToSystem(path);
    struct stat st {};
    const int found = path.isEmpty() ? ENOENT : ::stat(file.constData(), &st) == 0 ? 0 : errno;
    if (found == EACCES || found == EPERM)
        throw ComError(E_FAIL, NoAccessText(path), QStringLiteral("Microsoft JET Database Engine"));
    if (found != 0)
        throw ComError(E_FAIL, FileNotFoundText(path),
                       QStringLiteral("Microsoft JET Database Engine"));
    if (!S_ISREG(st.st_mode))
        throw ComError(E_FAIL, NotAFileText(path, st.st_mode),
                       QStringLiteral("Microsoft JET Database Engine"));

    const bool writable = !readOnly && ::access(file.constData(), W_OK) == 0;
    sqlite3* db = OpenChecked(file, path, parsed.databasePassword,
                              writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (!db) {
        // A look at a file in write-ahead mode in a folder that takes no log: with no log
        // beside it, everything committed is in the file, which SQLite then reads as it is.
        db = OpenChecked(ImmutableUri(file), path, parsed.databasePassword,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    try {
        // Only a data set the program takes is switched to the log; a file it refuses (no
        // data set, another data version) keeps its bytes.
        if (writable && IsCurrentDataSet(db))
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        int rc = jet::RegisterJetFunctions(db);
        if (rc != SQLITE_OK)
            ThrowSqliteError(db, rc, path);
        sqlite3_set_authorizer(db, WatchSchema, impl_.get());
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    impl_->db = db;
    impl_->path = path;
    impl_->connectionString = connectionString;
    impl_->level = 0;
}

void Connection::Close() {
    if (impl_->server) {
        // Ending the session ends an open transaction without its changes.
        if (impl_->level > 0)
            WriteLockReleased(impl_->lockTaken);
        impl_->server.reset();
        impl_->level = 0;
        impl_->connectionString.clear();
        return;
    }
    if (!impl_->db)
        return;
    // Recordsets still reading keep their snapshot: every row is read while the file is open
    // (a recordset whose rest cannot be read keeps what it has).
    for (;;) {
        try {
            impl_->FinishPendingReads();
            break;
        } catch (const ComError&) {
        }
    }
    // An open transaction ends with the connection, without its changes.
    if (!sqlite3_get_autocommit(impl_->db))
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (impl_->level > 0)
        WriteLockReleased(impl_->lockTaken);
    impl_->statements.Clear();
    sqlite3_set_authorizer(impl_->db, nullptr, nullptr);
    sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
    impl_->path.clear();
    impl_->connectionString.clear();
    impl_->level = 0;
}

long Connection::GetState() const {
    return impl_->db || impl_->server ? adStateOpen : adStateClosed;
}

long Connection::Execute(const QString& sql) {
    if (impl_->server) {
        const ServerResult result = impl_->server->RunJet(sql);
        return PQresultStatus(result.get()) == PGRES_TUPLES_OK ? -1 : impl_->server->LastChanges();
    }
    const SqliteStatement stmt = impl_->PrepareJet(sql);
    const bool yieldsRows = sqlite3_column_count(stmt.get()) > 0;
    FinishStatement(*impl_, stmt.get());
    return yieldsRows ? -1 : long(sqlite3_changes(impl_->db));
}

RecordsetPtr Connection::Execute(const QString& sql, long* recordsAffected, long) {
    impl_->RequireOpen();
    RecordsetPtr rs = CreateRecordset();
    // The recordset runs a statement that yields no rows and stays closed.
    std::shared_ptr<Connection> self = weak_from_this().lock();
    if (!self) // a connection that no handle owns: the recordset must not outlive it
        self = std::shared_ptr<Connection>(std::shared_ptr<Connection>(), this);
    rs->Open(sql, ConnectionPtr(std::move(self)), adOpenStatic, adLockReadOnly, adCmdText);
    if (recordsAffected)
        *recordsAffected = rs->GetState() == adStateOpen ? -1
                           : impl_->server               ? impl_->server->LastChanges()
                                                         : long(sqlite3_changes(impl_->db));
    return rs;
}

long Connection::BeginTrans() {
    impl_->RequireOpen();
    if (impl_->server) {
        impl_->server->Begin(impl_->level);
        if (impl_->level == 0)
            impl_->lockTaken = WriteLockTaken();
        return ++impl_->level;
    }
    if (impl_->level == 0) {
        impl_->ExecNative("BEGIN IMMEDIATE");
        impl_->lockTaken = WriteLockTaken();
    } else
        impl_->ExecNative(QByteArray("SAVEPOINT hv_") + QByteArray::number(impl_->level));
    return ++impl_->level;
}

void Connection::CommitTrans() {
    impl_->RequireOpen();
    if (impl_->server) {
        if (impl_->level == 0 || !impl_->server->InTransaction()) {
            impl_->level = 0;
            NoTransaction();
        }
        const int level = impl_->level;
        impl_->level = level == 1 ? 0 : level; // a failed commit ends the transaction
        EndServerTransaction(*impl_, level, [&] { impl_->server->Commit(level); });
        return;
    }
    if (impl_->level == 0 || sqlite3_get_autocommit(impl_->db)) {
        // SQLite may have ended the transaction itself (after some failures).
        if (impl_->level > 0)
            WriteLockReleased(impl_->lockTaken);
        impl_->level = 0;
        throw ComError(XACT_E_NOTRANSACTION, QStringLiteral("没有活动事务。"),
                       QStringLiteral("Microsoft JET Database Engine"));
    }
    if (impl_->level == 1) {
        impl_->ExecNative("COMMIT");
        WriteLockReleased(impl_->lockTaken);
    } else
        impl_->ExecNative(QByteArray("RELEASE hv_") + QByteArray::number(impl_->level - 1));
    --impl_->level;
}

void Connection::RollbackTrans() {
    impl_->RequireOpen();
    if (impl_->server) {
        if (impl_->level == 0 || !impl_->server->InTransaction()) {
            impl_->level = 0;
            NoTransaction();
        }
        const int level = impl_->level;
        impl_->level = level == 1 ? 0 : level;
        EndServerTransaction(*impl_, level, [&] { impl_->server->Rollback(level); });
        return;
    }
    if (impl_->level == 0 || sqlite3_get_autocommit(impl_->db)) {
        // SQLite may have ended the transaction itself (after some failures).
        if (impl_->level > 0)
            WriteLockReleased(impl_->lockTaken);
        impl_->level = 0;
        throw ComError(XACT_E_NOTRANSACTION, QStringLiteral("没有活动事务。"),
                       QStringLiteral("Microsoft JET Database Engine"));
    }
    if (impl_->level == 1) {
        impl_->ExecNative("ROLLBACK");
        WriteLockReleased(impl_->lockTaken);
    } else {
        const QByteArray name = QByteArray("hv_") + QByteArray::number(impl_->level - 1);
        impl_->ExecNative("ROLLBACK TO " + name);
        impl_->ExecNative("RELEASE " + name);
    }
    --impl_->level;
}

int Connection::TransactionLevel() const {
    return impl_->level;
}
QString Connection::ConnectionString() const {
    return impl_->connectionString;
}
QString Connection::FilePath() const {
    return impl_->path;
}
sqlite3* Connection::Handle() const {
    return impl_->db;
}

ConnectionPtr CreateConnection() {
    return ConnectionPtr(std::make_shared<Connection>());
}

} // namespace db
