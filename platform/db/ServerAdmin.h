#pragma once
// Making and removing catalogs on a PostgreSQL server, below the data layer's connections
// (which open only finished data sets): for hostiva-mkdata and for tests.
#include <QString>
#include <QStringList>

struct pg_conn;

namespace db {

struct ServerAddress {
    QString dataSource; // host[:port] or a socket folder
    QString user;
    QString password;
};

// The SQLOLEDB connection string that opens catalog through Connection::Open.
QString ServerConnectionString(const ServerAddress& address, const QString& catalog);

// A raw session on one catalog. ComError E_FAIL naming the catalog and the step (never the
// password) when the server refuses.
class ServerAdminSession {
public:
    ServerAdminSession(const ServerAddress& address, const QString& catalog);
    ~ServerAdminSession();
    ServerAdminSession(const ServerAdminSession&) = delete;
    ServerAdminSession& operator=(const ServerAdminSession&) = delete;

    // Runs one or more statements.
    void Run(const QString& sql, const QString& what);
    // The first column of every row sql yields.
    QStringList Column(const QString& sql);
    // Moves every identity past the largest nID its table holds (rows written with their nID
    // leave it behind).
    void AlignIdentities();

private:
    QString Error() const;
    pg_conn* conn_ = nullptr;
    QString catalog_;
};

// A new catalog, empty or a copy of templateCatalog (which must have no sessions).
void CreateServerCatalog(const ServerAddress& address, const QString& catalog,
                         const QString& templateCatalog = QString());
// Removes the catalog if it exists, ending its sessions.
void DropServerCatalog(const ServerAddress& address, const QString& catalog);

} // namespace db
