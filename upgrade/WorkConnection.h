#pragma once
// How the upgrade reaches its files through the data layer: the Jet connection string of a
// file under the program's database password, and the text of a database error.
#include "platform/db/Db.h"

#include <QString>

namespace migrava {

// "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=…; Persist Security Info=False;Jet
// OLEDB:Database Password=…", each value quoted when it holds what would end it early.
QString JetConnectionString(const QString& path, const QString& password);

// Opens the connection on the file with db::DatabasePassword(); ComError when the data layer
// refuses the file (missing, no data set, another password).
void OpenDataSet(const db::ConnectionPtr& connection, const QString& path);

// "%s\n\n%s": the system's text for the error code, then the provider's description.
QString DatabaseErrorText(const db::ComError& error);

} // namespace migrava
