#include "platform/db/ServerAdmin.h"

#include "platform/db/ComError.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace db {

namespace {

const QString kSource = QStringLiteral("Microsoft OLE DB Provider for SQL Server");

QString QuotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

} // namespace

QString ServerConnectionString(const ServerAddress& address, const QString& catalog) {
    auto quoted = [](const QString& v) {
        return u'"' + QString(v).replace(u'"', QLatin1String("\"\"")) + u'"';
    };
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=%1;"
                          "Password=%2;Initial Catalog=%3;Data Source=%4")
        .arg(quoted(address.user), quoted(address.password), quoted(catalog),
             quoted(address.dataSource));
}

ServerAdminSession::ServerAdminSession(const ServerAddress& address, const QString& catalog)
    : catalog_(catalog) {
    static const QRegularExpression withPort(QStringLiteral("^(.*):(\\d+)$"));
    const auto m = withPort.match(address.dataSource);
    const QByteArray host = (m.hasMatch() ? m.captured(1) : address.dataSource).toUtf8();
    const QByteArray port = m.hasMatch() ? m.captured(2).toUtf8() : QByteArray("5432");
    const QByteArray user = address.user.toUtf8(), password = address.password.toUtf8(),
                     db = catalog.toUtf8();
    const char* keys[] = {
        "host", "port", "user", "password", "dbname", "connect_timeout", "client_encoding",
        nullptr};
    const char* values[] = {host.constData(), port.constData(),
                            user.constData(), password.constData(),
                            db.constData(),   "5",
                            "UTF8",           nullptr};
    conn_ = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString error = Error();
        PQfinish(conn_);
        conn_ = nullptr;
        throw ComError(E_FAIL, QStringLiteral("%1: %2").arg(catalog, error), kSource);
    }
    PQclear(PQexec(conn_, "SET client_min_messages = warning"));
}

ServerAdminSession::~ServerAdminSession() {
    PQfinish(conn_);
}

QString ServerAdminSession::Error() const {
    return QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
}

void ServerAdminSession::Run(const QString& sql, const QString& what) {
    PGresult* r = PQexec(conn_, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw ComError(E_FAIL, QStringLiteral("%1: %2 (%3)").arg(catalog_, Error(), what), kSource);
}

QStringList ServerAdminSession::Column(const QString& sql) {
    PGresult* r = PQexec(conn_, sql.toUtf8().constData());
    QStringList values;
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (ok)
        for (int i = 0; i < PQntuples(r); ++i)
            values << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
    if (!ok)
        throw ComError(E_FAIL, QStringLiteral("%1: %2").arg(catalog_, Error()), kSource);
    return values;
}

void ServerAdminSession::AlignIdentities() {
    for (const QString& t : Column(QStringLiteral(
             "SELECT table_name FROM information_schema.columns WHERE is_identity = 'YES' "
             "AND table_schema = 'public'")))
        Run(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'nid'), "
                           "COALESCE(MAX(nid), 0) + 1, false) FROM %1")
                .arg(QuotedName(t)),
            QStringLiteral("identities"));
}

void CreateServerCatalog(const ServerAddress& address, const QString& catalog,
                         const QString& templateCatalog) {
    ServerAdminSession maintenance(address, QStringLiteral("postgres"));
    // Texts order, compare and fold their case as in a file whatever the server's locale:
    // by their characters' codes, A to Z folding alone (citext folds through LC_CTYPE). A copy
    // takes the collation of the catalog it copies.
    maintenance.Run(
        templateCatalog.isEmpty()
            ? QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' "
                             "TEMPLATE template0")
                  .arg(QuotedName(catalog))
            : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                  .arg(QuotedName(catalog), QuotedName(templateCatalog)),
        QStringLiteral("create catalog %1").arg(catalog));
}

void DropServerCatalog(const ServerAddress& address, const QString& catalog) {
    ServerAdminSession maintenance(address, QStringLiteral("postgres"));
    maintenance.Run(
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QuotedName(catalog)),
        QStringLiteral("drop catalog %1").arg(catalog));
}

} // namespace db
