/*
 * Passes paths and the program's password to the data layer. OpenDataSet puts the password into
 * the connection string, so the separate user and password arguments of Open stay empty.
 */
#include "upgrade/WorkConnection.h"

#include "platform/db/ConnectionString.h"

namespace migrava {

QString JetConnectionString(const QString& path, const QString& password) {
    return db::MakeJetConnectionString(path, password);
}

void OpenDataSet(const db::ConnectionPtr& connection, const QString& path) {
    connection->Open(JetConnectionString(path, db::DatabasePassword()), QString(), QString(),
                     db::adConnectUnspecified);
}

QString DatabaseErrorText(const db::ComError& error) {
    return error.ErrorMessage() + QStringLiteral("\n\n") + error.Description();
}

} // namespace migrava
