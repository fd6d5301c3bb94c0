/*
 * Runs SQL on a PostgreSQL server over one libpq connection per session and turns the server's
 * failures into ComErrors. Open connects, checks that the catalog is a data set and loads the name
 * spellings before it hands the session out. Jet text goes through Rewritten and then Exec, while
 * Run and RunRecurring pass their text to Exec unchanged. Exec puts a guarded statement under a
 * savepoint when a transaction is open, and sends failures to Fail, which throws. The column lists
 * and the rewritten texts are cached together, and a schema statement through RunJet drops both,
 * because each rewrite was made from those columns. Begin, Commit and Rollback map nesting levels
 * onto one server transaction and named savepoints.
 */
#include "platform/db/ServerSession.h"

#include "platform/db/ComError.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/JetSqlRewriter.h"
#include "platform/db/JetSqlTokenizer.h"
#include "platform/db/JetValueErrors.h"
#include "platform/db/ServerCatalog.h"
#include "platform/db/SqliteErrors.h"
#include "platform/db/WriteLock.h"

#include <QRegularExpression>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace db {

namespace {

// The source name carried by the ComErrors thrown below.
const QString kSource = QStringLiteral("Microsoft OLE DB Provider for SQL Server");
// Seconds a connection attempt may take before the server counts as unreachable.
constexpr int kConnectTimeoutSeconds = 5;
// The one advisory lock every write transaction of a catalog takes.
constexpr const char* kWriteLockKey = "48151623";

// The server's fixed type numbers for its built-in types, as PQftype reports them; StorageOf picks
// a storage by them.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// libpq ends its error texts with a newline, which trimmed() takes off before the text goes into a
// message.
QString ServerMessage(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

// "host", "host:port", "/socket/folder" or "/socket/folder:port".
void SplitDataSource(const QString& source, QByteArray& host, QByteArray& port) {
    // The greedy first group leaves just the digits after the last colon as the port: "db1:5433"
    // gives host "db1" and port "5433". Plain "db1" gives an empty port, which Open then leaves
    // out of the connection parameters.
    static const QRegularExpression withPort(QStringLiteral("^(.*):(\\d+)$"));
    const auto m = withPort.match(source.trimmed());
    host = (m.hasMatch() ? m.captured(1) : source.trimmed()).toUtf8();
    port = m.hasMatch() ? m.captured(2).toUtf8() : QByteArray();
}

// The data layer's type words from the server's: the catalog's domains carry the Jet type.
QByteArray DeclaredType(const QByteArray& serverType) {
    // The length is part of the domain's name: "hv_text_50" becomes "VARCHAR(50)".
    static const QRegularExpression text(QStringLiteral("^hv_text_(\\d+)$"));
    const auto m = text.match(QString::fromLatin1(serverType));
    if (m.hasMatch())
        return "VARCHAR(" + m.captured(1).toLatin1() + ")";
    if (serverType == "hv_bit")
        return "BIT";
    if (serverType == "citext" || serverType == "text" || serverType == "hv_memo")
        return "MEMO";
    // Every other type keeps the server's own wording.
    return serverType;
}

// libpq allocates every result afresh and frees it when it is cleared. glibc would hand the
// freed top of the heap back to the system at once, and the next result would fault it in
// again page by page (a sixth of opening the rooms page from a server); freed memory up to
// 64 MB now stays for the next result, and large blocks come from the heap as well.
void KeepFreedResultMemory() {
#ifdef __GLIBC__
    // The malloc settings hold for the whole process, so one call serves all sessions; call_once
    // also covers sessions opened from several threads.
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    });
#endif
}

} // namespace

// The session object exists before the connection does, so each throw below destroys it and its
// destructor closes whatever was opened by then.
std::unique_ptr<ServerSession> ServerSession::Open(const QString& connectionString,
                                                   const QString& user, const QString& password) {
    const JetConnectionString parsed = ParseConnectionString(connectionString);
    QByteArray host, port;
    SplitDataSource(parsed.dataSource, host, port);
    // A user or password in the connection string wins over the argument, even when the string
    // gives it empty: the test is whether the key is there, not whether it has a value.
    const QByteArray userUtf8 = (parsed.hasUserId ? parsed.userId : user).toUtf8();
    const QByteArray passwordUtf8 = (parsed.hasPassword ? parsed.password : password).toUtf8();
    const QByteArray catalog = parsed.initialCatalog.toUtf8();
    const QByteArray timeout = QByteArray::number(kConnectTimeoutSeconds);
    // ISO makes dates come back as year-month-day, and MDY reads an ambiguous input date month
    // first. lock_timeout bounds each wait for a lock, including the advisory lock in Begin. With
    // standard_conforming_strings a backslash in a literal is an ordinary character, so doubling
    // the quotes is all the quoting a literal needs.
    const QByteArray options =
        "-c DateStyle=ISO,MDY -c lock_timeout=" + QByteArray::number(BusyTimeoutMs()) +
        " -c standard_conforming_strings=on";
    std::vector<const char*> keys, values;
    std::deque<QByteArray> kept; // the values must live until the connection is made
    auto add = [&](const char* key, const QByteArray& value) {
        // An empty value is left out, so libpq falls back to its environment variables and
        // defaults for that key, such as the default port.
        if (!value.isEmpty()) {
            // Literals such as "UTF8" arrive as temporaries that die with the call, so the pointer
            // is taken from the kept copy. A deque does not move its elements as it grows.
            kept.push_back(value);
            keys.push_back(key);
            values.push_back(kept.back().constData());
        }
    };
    add("host", host);
    add("port", port);
    add("dbname", catalog);
    add("user", userUtf8);
    add("password", passwordUtf8);
    add("connect_timeout", timeout);
    add("client_encoding", "UTF8");
    add("options", options);
    add("application_name", "Hostiva");
    // PQconnectdbParams reads both arrays up to a null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);

    std::unique_ptr<ServerSession> session(new ServerSession);
    session->catalog_ = parsed.initialCatalog;
    if (host.isEmpty() || catalog.isEmpty())
        throw ComError(E_FAIL,
                       QStringLiteral("服务器或数据库目录未指定（Data Source、Initial Catalog）。"),
                       kSource);
    KeepFreedResultMemory();
    // The last argument, 0, makes libpq take dbname as a plain name; otherwise a value holding "="
    // would be read as a connection string of its own.
    session->conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    // A failed attempt still returns a connection object, which holds the error text and must be
    // finished; null comes back only when memory ran out.
    if (!session->conn_ || PQstatus(session->conn_) != CONNECTION_OK) {
        const QString message = session->conn_ ? ServerMessage(PQerrorMessage(session->conn_))
                                               : QStringLiteral("内存不足。");
        // libpq's text never holds the password; it names the server and the user.
        throw ComError(E_FAIL, message, kSource);
    }
    // One round trip answers two questions: column 0 tells whether the tables that mark a data set
    // are there, column 1 whether the helper functions are. to_regclass and to_regprocedure give
    // NULL for a missing name instead of failing.
    ServerResult isDataSet =
        session->Run("SELECT to_regclass('system') IS NOT NULL AND "
                     "to_regclass('operator') IS NOT NULL, "
                     "to_regprocedure('jet_decavg(numeric)') IS NOT NULL AND "
                     "to_regprocedure('jet_dateval(text)') IS NOT NULL AND "
                     "to_regprocedure('jet_dateval(float8)') IS NOT NULL AND "
                     "to_regprocedure('jet_dateserial(timestamp)') IS NOT NULL AND "
                     "to_regprocedure('jet_mod(float8, float8)') IS NOT NULL");
    // A boolean arrives in text form as "t" or "f".
    if (std::string_view(PQgetvalue(isDataSet.get(), 0, 0)) != "t")
        throw ComError(E_FAIL, NotADatabaseText(parsed.initialCatalog), kSource);
    if (std::string_view(PQgetvalue(isDataSet.get(), 0, 1)) != "t")
        session->InstallFunctions();
    // The comment on a table or column is its name as the schema spells it. The join does not
    // filter on the column number, so comments of tables and of their columns both come back, and
    // Spelling looks them up by their lower-case form.
    ServerResult spellings = session->Run("SELECT DISTINCT description FROM pg_description d "
                                          "JOIN pg_class c ON c.oid = d.objoid");
    for (int r = 0; r < PQntuples(spellings.get()); ++r) {
        const QString spelled = QString::fromUtf8(PQgetvalue(spellings.get(), r, 0));
        session->spellings_.insert(spelled.toLower(), spelled);
    }
    return session;
}

void ServerSession::InstallFunctions() {
    // A catalog made before the data layer had every function it calls; without the right to
    // add them its statements that need them are refused as they would be.
    try {
        // No transaction is open yet, so each statement commits by itself. The first refusal ends
        // the loop, and what was added before it stays.
        for (const QString& statement : ServerFunctionStatements())
            Exec(statement.toUtf8(), {}, false);
    } catch (const ComError&) {
    }
}

ServerSession::~ServerSession() {
    // conn_ is still null when Open throws before it connects.
    if (conn_)
        PQfinish(conn_);
}

// Chooses the ComError by SQLSTATE and never returns. Exact codes are tested before their
// two-character class, so a new special case must stand above the startsWith test that would
// otherwise catch it.
void ServerSession::Fail(const PGresult* result) const {
    // A null result, as after a lost connection, has no state: the code is empty, the message
    // comes from the connection, and the last throw, E_FAIL, applies.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = QString::fromLatin1(state ? state : "");
    const QString message = result && PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)
                                ? ServerMessage(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
                                : ServerMessage(PQerrorMessage(conn_));
    // The first quoted word of the message is taken as the missing name: relation "rooms" does not
    // exist gives rooms. A message without quotes is used whole.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const auto name = quoted.match(message);
    const QString named = name.hasMatch() ? name.captured(1) : message;
    // A lock wait that timed out, a deadlock and a serialization failure all count as the data set
    // being locked by another user.
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01") ||
        code == QLatin1String("40001"))
        throw ComError(DB_E_RESOURCELOCKED,
                       QStringLiteral("数据库已被其他用户锁定，操作无法完成。"), kSource);
    if (code == QLatin1String("42P01"))
        throw ComError(DB_E_NOTABLE,
                       QStringLiteral("找不到输入表或查询 '%1'。确定它是否存在，"
                                      "以及它的名称的拼写是否正确。")
                           .arg(named),
                       kSource);
    if (code == QLatin1String("42703"))
        throw ComError(DB_E_PARAMNOTOPTIONAL,
                       QStringLiteral("至少一个参数没有被指定值。(未知的名称 %1)").arg(named),
                       kSource);
    if (code == QLatin1String("42883"))
        throw ComError(DB_E_ERRORSINCOMMAND,
                       QStringLiteral("表达式中的函数或运算未定义：%1").arg(message), kSource);
    // The rest of class 42, syntax errors and access rules.
    if (code.startsWith(QLatin1String("42")))
        throw ComError(DB_E_ERRORSINCOMMAND, QStringLiteral("SQL 语句的语法错误：%1").arg(message),
                       kSource);
    // A failed CHECK is reported like a string too long for its column. 23514 would otherwise fall
    // to the class 23 test below and be reported as an integrity violation.
    if (code == QLatin1String("23514") || code == QLatin1String("22001"))
        throw ComError(DB_E_ERRORSOCCURRED, jet::FieldTooSmallText(), kSource);
    if (code == QLatin1String("22003"))
        throw ComError(DISP_E_OVERFLOW, jet::NumericOverflowText(), kSource);
    if (code == QLatin1String("22007") || code == QLatin1String("22008"))
        throw ComError(DISP_E_TYPEMISMATCH, jet::CriteriaMismatchText(), kSource);
    if (code == QLatin1String("22012"))
        throw ComError(DISP_E_DIVBYZERO, jet::DivisionByZeroText(), kSource);
    if (code.startsWith(QLatin1String("23")))
        throw ComError(
            DB_E_INTEGRITYVIOLATION,
            QStringLiteral("所请求的对表的更改没有成功，因为它们会违反表的约束：%1").arg(message),
            kSource);
    // The data errors of class 22 that have no text of their own above.
    if (code.startsWith(QLatin1String("22")))
        throw ComError(DISP_E_TYPEMISMATCH, QStringLiteral("数据类型不匹配：%1").arg(message),
                       kSource);
    throw ComError(E_FAIL, message, kSource);
}

namespace {

// A null result counts as a failure, so callers need no null test before asking.
// PGRES_PIPELINE_ABORTED, which a statement gets when an earlier one in its pipeline failed, also
// counts as one.
bool Succeeded(const PGresult* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

// Takes a text through its uses. Without atOnce, the first use notes it in usedOnce_ and returns
// null, the second prepares it and returns the name, and the third finds it in prepared_. Null
// means that the caller sends the text itself.
const QByteArray* ServerSession::PreparedName(const QByteArray& sql, int params, bool atOnce) {
    // Enough for every text the data layer writes; texts beyond run as text.
    constexpr qsizetype kMostPrepared = 256;
    if (const auto found = prepared_.constFind(sql); found != prepared_.constEnd())
        return &*found;
    if (prepared_.size() >= kMostPrepared)
        return nullptr;
    if (!atOnce && !usedOnce_.contains(sql)) {
        // The set is bounded as well: while it is full a new text is not noted, so it goes on
        // running as text.
        if (usedOnce_.size() < kMostPrepared)
            usedOnce_.insert(sql);
        return nullptr;
    }
    usedOnce_.remove(sql);
    // A text the server refused is not offered again, which saves the failing round trips.
    if (refused_.contains(sql))
        return nullptr;
    const QByteArray name = "hv_" + QByteArray::number(prepared_.size() + 1);
    // A refused preparation would end the transaction it stands in: it gets a savepoint too.
    const bool inTransaction = InTransaction();
    // Savepoints and prepared statements are named separately on the server, and preparing is not
    // undone by a savepoint, so releasing this one leaves the prepared statement in place.
    if (inTransaction)
        ServerResult(PQexec(conn_, "SAVEPOINT hv_prepare"), &PQclear);
    // No parameter types are given; the server infers them from where $1, $2 and so on stand.
    ServerResult made(PQprepare(conn_, name.constData(), sql.constData(), params, nullptr),
                      &PQclear);
    const bool done = Succeeded(made.get());
    // ROLLBACK TO leaves the savepoint itself standing, so the failing path releases it as well.
    // PQexec accepts the two statements in one string.
    if (inTransaction)
        ServerResult(PQexec(conn_, done ? "RELEASE hv_prepare"
                                        : "ROLLBACK TO hv_prepare; RELEASE hv_prepare"),
                     &PQclear);
    if (!done) {
        if (refused_.size() < kMostPrepared)
            refused_.insert(sql);
        return nullptr; // it runs as text, and says what is wrong with it there
    }
    return &*prepared_.insert(sql, name);
}

// Uses libpq's pipeline mode to send three statements before reading any answer, so the savepoint
// costs no round trips of its own. It does not throw: Exec judges the two results and does the
// rollback.
ServerSession::Guarded ServerSession::ExecUnderSavepoint(const QByteArray& sql,
                                                         const QByteArray* prepared,
                                                         const std::vector<const char*>& values) {
    static const QByteArray kSavepoint = "SAVEPOINT hv_statement",
                            kRelease = "RELEASE hv_statement";
    // Both names are fetched before the pipeline starts, because PQprepare and PQexec wait for an
    // answer and are refused in pipeline mode.
    const QByteArray* savepoint = PreparedName(kSavepoint, 0, true);
    const QByteArray* release = PreparedName(kRelease, 0, true);
    auto send = [&](const QByteArray& text, const QByteArray* name, int count,
                    const char* const* params) {
        return (name ? PQsendQueryPrepared(conn_, name->constData(), count, params, nullptr,
                                           nullptr, 0)
                     : PQsendQueryParams(conn_, text.constData(), count, nullptr, params, nullptr,
                                         nullptr, 0)) == 1;
    };
    Guarded out{ServerResult(nullptr, &PQclear), ServerResult(nullptr, &PQclear)};
    ServerResult released(nullptr, &PQclear);
    // The chain stops at the first call that fails. The sync marks the end of the pipeline; it
    // also ends the skipping of statements after an error, so the connection can take commands
    // again.
    const bool sent = PQenterPipelineMode(conn_) == 1 && send(kSavepoint, savepoint, 0, nullptr) &&
                      send(sql, prepared, int(values.size()), values.data()) &&
                      send(kRelease, release, 0, nullptr) && PQpipelineSync(conn_) == 1;
    if (sent) {
        // Each statement's results end with a null; after a failure the rest are reported as
        // aborted, up to the end of the pipeline.
        for (ServerResult* r : {&out.savepoint, &out.statement, &released}) {
            // The first result of each statement is kept and later ones are cleared. Reading on to
            // the null is needed before the next statement's result can be fetched.
            r->reset(PQgetResult(conn_));
            while (PGresult* more = PQgetResult(conn_))
                PQclear(more);
        }
    }
    // Reads up to the sync marker, or to a null when nothing more comes.
    while (PGresult* end = PQgetResult(conn_)) {
        const bool synced = PQresultStatus(end) == PGRES_PIPELINE_SYNC;
        PQclear(end);
        if (synced)
            break;
    }
    // PQexitPipelineMode refuses while results are still waiting, so one is taken off and the exit
    // is tried again. A lost connection gives no more results and ends the loop.
    while (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && PQexitPipelineMode(conn_) != 1) {
        PGresult* rest = PQgetResult(conn_);
        if (!rest && PQstatus(conn_) != CONNECTION_OK)
            break;
        PQclear(rest);
    }
    return out;
}

// All statements with a result for a caller pass here. It returns a successful result or throws
// through Fail, and a success sets lastChanges_.
ServerResult ServerSession::Exec(const QByteArray& sql,
                                 const std::vector<std::optional<QByteArray>>& params, bool guarded,
                                 bool mayPrepare) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // A null pointer is sent as SQL NULL, while an empty QByteArray still gives a valid pointer
    // and so ''. The pointers reach into params, which must outlive the call. Values go as text,
    // each ending at its first zero byte.
    for (const auto& p : params)
        values.push_back(p ? p->constData() : nullptr);
    const QByteArray* prepared = mayPrepare ? PreparedName(sql, int(params.size())) : nullptr;
    // A prepared statement whose table changed may refuse to run ("cached plan must not change
    // result type"): then the text runs, and says for itself whether it still can.
    auto retryAsText = [&](const PGresult* failed) {
        const char* state = PQresultErrorField(failed, PG_DIAG_SQLSTATE);
        if (!prepared || !state || std::string_view(state) != "0A000")
            return false;
        // The name is forgotten on the server and here. The text then counts as new, so it may be
        // prepared again after two more uses.
        ServerResult(PQexec(conn_, "DEALLOCATE " + *prepared), &PQclear);
        prepared_.remove(sql);
        return true;
    };
    // In a transaction the server would refuse everything after a failed statement; a file
    // keeps the transaction usable, so each statement runs under a savepoint of its own.
    ServerResult result(nullptr, &PQclear);
    if (guarded && InTransaction()) {
        Guarded run = ExecUnderSavepoint(sql, prepared, values);
        // The savepoint is checked first: if it failed, the statement was merely skipped, and its
        // result would hide the real reason.
        if (!Succeeded(run.savepoint.get()))
            Fail(run.savepoint.get());
        result = std::move(run.statement);
        if (!Succeeded(result.get())) {
            // The failure put the transaction in its error state, where the server accepts little
            // but a rollback. This must therefore come before retryAsText, whose DEALLOCATE would
            // otherwise be refused.
            ServerResult(PQexec(conn_, "ROLLBACK TO hv_statement; RELEASE hv_statement"), &PQclear);
            // The second call leaves mayPrepare at false, so nothing is prepared and it cannot
            // retry again.
            if (retryAsText(result.get()))
                return Exec(sql, params, guarded);
            Fail(result.get());
        }
    } else {
        // PQexecParams is used even without parameters; it takes one statement per text, unlike
        // PQexec.
        result.reset(prepared ? PQexecPrepared(conn_, prepared->constData(), int(values.size()),
                                               values.data(), nullptr, nullptr, 0)
                              : PQexecParams(conn_, sql.constData(), int(values.size()), nullptr,
                                             values.data(), nullptr, nullptr, 0));
        if (!Succeeded(result.get())) {
            if (retryAsText(result.get()))
                return Exec(sql, params, guarded);
            Fail(result.get());
        }
    }
    // The count comes as digits, or as an empty string for statements that have none: "3" gives 3,
    // "" gives 0. A SELECT reports its rows here too, so any inner query overwrites the last
    // count.
    const char* tuples = PQcmdTuples(result.get());
    lastChanges_ = tuples && *tuples ? std::atol(tuples) : 0;
    return result;
}

namespace {

// The table of "INSERT INTO table (... nID ...)", which writes its own nID; empty for others.
QString TableGivenItsOwnID(const QString& jetSql) {
    // Most statements are no INSERT: they need no tokens.
    if (!QStringView(jetSql).trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
        return QString();
    std::vector<jet::Token> tokens;
    // A text that cannot be tokenized is treated as naming no nID. RunJet asks after the statement
    // has run, so an exception here would report a failure for work already done.
    try {
        for (const jet::Token& t : jet::Tokenize(jetSql))
            if (t.kind != jet::TokenKind::Space)
                tokens.push_back(t);
    } catch (const ComError&) {
        return QString();
    }
    auto word = [&](size_t i, const char* w) {
        return i < tokens.size() && tokens[i].kind == jet::TokenKind::Word &&
               tokens[i].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    // The shortest form wanted is INSERT, INTO, the table and "(". An INSERT without a column list
    // has another token in fourth place and gives an empty name.
    if (!word(0, "INSERT") || !word(1, "INTO") || tokens.size() < 4 ||
        tokens[3].text != QLatin1String("("))
        return QString();
    const jet::Token& table = tokens[2];
    // Stops at the first ")", so just the column list is searched and not the values. INSERT INTO
    // [rooms] (sName, nID) VALUES ('A', 7) gives rooms, with the brackets cut off.
    for (size_t i = 4; i < tokens.size() && tokens[i].text != QLatin1String(")"); ++i) {
        QStringView name = tokens[i].text;
        if (tokens[i].kind == jet::TokenKind::QuotedName)
            name = name.mid(1, name.size() - 2);
        else if (tokens[i].kind != jet::TokenKind::Word)
            continue;
        if (name.compare(QLatin1String("nID"), Qt::CaseInsensitive) == 0)
            return table.kind == jet::TokenKind::QuotedName
                       ? table.text.mid(1, table.text.size() - 2).toString()
                       : table.text.toString();
    }
    return QString();
}

} // namespace

// Reads the columns of the whole schema in one query and answers later calls from memory. Null
// means the name is unknown. The pointer leads into schema_ and ends when RunJet resets it.
const std::vector<jet::SchemaColumn>* ServerSession::ColumnsOf(const QString& table) {
    if (!schema_) {
        ServerResult r = Exec("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), "
                              "a.attnotnull "
                              "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                              "WHERE c.relnamespace = (SELECT oid FROM pg_namespace "
                              "WHERE nspname = current_schema()) "
                              "AND c.relkind IN ('r', 'v', 'm') AND a.attnum > 0 "
                              "AND NOT a.attisdropped ORDER BY c.relname, a.attnum",
                              {}, false);
        // Filled after the query has succeeded, so a failed read leaves schema_ empty and the next
        // call tries again.
        schema_.emplace();
        for (int row = 0; row < PQntuples(r.get()); ++row)
            (*schema_)[QString::fromUtf8(PQgetvalue(r.get(), row, 0))].push_back(
                {QString::fromUtf8(PQgetvalue(r.get(), row, 1)),
                 DeclaredType(PQgetvalue(r.get(), row, 2)),
                 std::string_view(PQgetvalue(r.get(), row, 3)) == "t"});
    }
    // The lookup folds the name, as the server stores unquoted names in lower case.
    const auto found = schema_->constFind(table.toLower());
    return found == schema_->cend() ? nullptr : &found.value();
}

// Rewriting is done once per shape of statement: the values are taken out, the text with ? marks
// is rewritten and remembered, and the values are set back in. The server thus receives plain text
// with literals, not parameters.
QString ServerSession::Rewritten(const QString& jetSql) {
    const auto columns = [this](const QString& table) { return ColumnsOf(table); };
    const ParameterizedSql p = ParameterizeByShape(jetSql, shapes_);
    // With no values taken out, the text is rewritten directly and not remembered.
    if (p.values.empty())
        return jet::RewriteToServer(jetSql, columns);
    const MarkedRewrite* known = rewrites_.Find(p.sql);
    MarkedRewrite made;
    if (!known) {
        try {
            made.text = jet::RewriteToServer(p.sql, columns);
            for (const jet::Token& t : jet::Tokenize(made.text))
                if (t.kind == jet::TokenKind::Symbol && t.text == u"?")
                    made.marks.push_back(t.text.data() - made.text.constData());
        } catch (const ComError&) {
            made.marks.clear(); // what is refused is refused on the text as written
        }
        // Marks and values must pair up one to one. A refused text has no marks and lands here
        // too, so the full text is rewritten instead and raises its own error.
        if (made.marks.size() != p.values.size())
            return jet::RewriteToServer(jetSql, columns);
        rewrites_.Keep(p.sql, made);
    }
    const MarkedRewrite& marked = known ? *known : made;
    // The values back in their places, as the literals they were.
    QString sql;
    sql.reserve(marked.text.size() + jetSql.size());
    // For "a = ? AND b = ?" the marks are 4 and 14. With the values 7 and x the loop copies "a =
    // ", writes 7, goes on from 5 with " AND b = " and writes 'x', giving a = 7 AND b = 'x'.
    qsizetype from = 0;
    for (size_t k = 0; k < marked.marks.size(); ++k) {
        sql += QStringView(marked.text).mid(from, marked.marks[k] - from);
        const LiteralValue& v = p.values[k];
        sql += v.text ? jet::QuoteSqlString(QString::fromUtf8(v.utf8)) : QString::number(v.integer);
        // Skips the ? itself.
        from = marked.marks[k] + 1;
    }
    sql += QStringView(marked.text).mid(from);
    return sql;
}

ServerResult ServerSession::RunJet(const QString& jetSql) {
    const QString sql = Rewritten(jetSql);
    static const QRegularExpression schemaChange(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Dropped before the statement runs, so the next statement that needs columns reads them
    // afresh, even if this one fails.
    if (schemaChange.match(jetSql).hasMatch()) {
        schema_.reset();
        rewrites_.Clear(); // they were made for the columns as they were
    }
    ServerResult result = Exec(sql.toUtf8(), {}, true);
    // A file's nID goes on past an nID written by hand; so must the catalog's identity.
    const QString table = TableGivenItsOwnID(jetSql);
    if (!table.isEmpty()) {
        // The SELECT below sets lastChanges_ to its own row count; the caller must see that of the
        // INSERT.
        const long changes = lastChanges_;
        // The name is quoted twice over: as an identifier for FROM, and that identifier again as a
        // string literal, because pg_get_serial_sequence parses its first argument like an
        // identifier.
        const QString name = u'"' + table.toLower().replace(u'"', QLatin1String("\"\"")) + u'"';
        const QString nameText = u'\'' + QString(name).replace(u'\'', QLatin1String("''")) + u'\'';
        // The third argument, false, makes the number set the next one handed out. With a highest
        // nid of 12 and nextval giving 9, the next is 13; with a highest of 4 it is 9, so the
        // number nextval took is not lost. A table without a sequence gives NULL, and setval then
        // does nothing.
        Exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, 'nid'), "
                            "GREATEST(COALESCE(MAX(nid), 0) + 1, "
                            "nextval(pg_get_serial_sequence(%1, 'nid'))), false) FROM %2")
                 .arg(nameText, name)
                 .toUtf8(),
             {}, true);
        lastChanges_ = changes;
    }
    return result;
}

ServerResult ServerSession::Run(const QByteArray& sql,
                                const std::vector<std::optional<QByteArray>>& params) {
    return Exec(sql, params, true);
}

ServerResult ServerSession::RunRecurring(const QByteArray& sql,
                                         const std::vector<std::optional<QByteArray>>& params) {
    return Exec(sql, params, true, true);
}

bool ServerSession::InTransaction() const {
    // Everything but idle counts, including a transaction in its error state.
    return PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

// level is the number of transactions already open here, but in Commit and Rollback it includes
// the one being ended. Begin(0), Begin(1) opens BEGIN and hv_1; Commit(2) then releases hv_1 and
// Commit(1) sends COMMIT.
void ServerSession::Begin(int level) {
    if (level > 0) {
        Exec("SAVEPOINT hv_" + QByteArray::number(level), {}, false);
        return;
    }
    Exec("BEGIN", {}, false);
    try {
        // The write lock of the data set, as a file's BEGIN IMMEDIATE takes it: one writer at
        // a time, so that what a transaction read before it writes stays true.
        Exec(QByteArray("SELECT pg_advisory_xact_lock(") + kWriteLockKey + ")", {}, false);
    } catch (...) {
        // A lock wait that timed out leaves a failed transaction open, which must be closed before
        // the error goes on. PQexec is called directly so that a failing ROLLBACK cannot replace
        // that error.
        ServerResult(PQexec(conn_, "ROLLBACK"), &PQclear);
        throw;
    }
}

void ServerSession::Commit(int level) {
    if (level > 1) {
        Exec("RELEASE hv_" + QByteArray::number(level - 1), {}, false);
        return;
    }
    // A COMMIT in this state is answered without an error, so Exec would not notice that nothing
    // was stored.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        // The server would turn this COMMIT into a rollback: say so, never report success.
        ServerResult(PQexec(conn_, "ROLLBACK"), &PQclear);
        throw ComError(E_FAIL, QStringLiteral("事务中的语句失败，事务已回滚。"), kSource);
    }
    Exec("COMMIT", {}, false);
}

void ServerSession::Rollback(int level) {
    if (level > 1) {
        const QByteArray name = "hv_" + QByteArray::number(level - 1);
        Exec("ROLLBACK TO " + name, {}, false);
        // ROLLBACK TO undoes the work but keeps the savepoint, so it is released separately.
        Exec("RELEASE " + name, {}, false);
        return;
    }
    Exec("ROLLBACK", {}, false);
}

// Reads a table's description once and then answers from tables_. The reference leads into that
// hash, and adding another table may move its entries, so it should not be held across calls.
const ServerTable& ServerSession::Table(Oid oid) {
    auto found = tables_.find(oid);
    if (found != tables_.end())
        return *found;
    ServerTable table;
    const QByteArray id = QByteArray::number(oid);
    ServerResult name = Exec("SELECT relname FROM pg_class WHERE oid = $1", {id}, false);
    if (PQntuples(name.get()) == 1)
        table.name = Spelling(QString::fromUtf8(PQgetvalue(name.get(), 0, 0)));
    // A table has at most one primary key index, so the join does not repeat columns; without one,
    // COALESCE turns the NULL into false. Attribute numbers keep gaps where columns were dropped,
    // so they serve as keys and not as positions.
    ServerResult columns =
        Exec("SELECT a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
             "COALESCE(a.attnum = ANY(i.indkey), false) "
             "FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND "
             "i.indisprimary WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped",
             {id}, false);
    for (int r = 0; r < PQntuples(columns.get()); ++r) {
        ServerColumn c;
        c.name = Spelling(QString::fromUtf8(PQgetvalue(columns.get(), r, 1)));
        c.type = DeclaredType(PQgetvalue(columns.get(), r, 2));
        c.notNull = *PQgetvalue(columns.get(), r, 3) == 't';
        c.key = *PQgetvalue(columns.get(), r, 4) == 't';
        table.columns.insert(std::atoi(PQgetvalue(columns.get(), r, 0)), c);
    }
    return *tables_.insert(oid, table);
}

ServerStorage ServerSession::StorageOf(const PGresult* result, int i) {
    switch (PQftype(result, i)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return ServerStorage::Integer;
    case kFloat4:
    case kFloat8:
        return ServerStorage::Real;
    case kBool:
        return ServerStorage::Flag;
    case kNumeric:
        // PQftable names the table a column comes straight from, and is InvalidOid for an
        // expression: a plain price column gives Text, SUM(price) gives Decimal.
        return PQftable(result, i) == InvalidOid ? ServerStorage::Decimal : ServerStorage::Text;
    default:
        return ServerStorage::Text;
    }
}

} // namespace db
