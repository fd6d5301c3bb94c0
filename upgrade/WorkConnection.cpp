#include "upgrade/WorkConnection.h"

namespace migrava {
namespace {

// A value with ';' or a leading quote or blank would be cut or changed by the parser of the
// string: such a value goes in double quotes, a quote inside doubled.
QString ConnectionValue(const QString& value) {
    if (!value.contains(u';') && !value.startsWith(u'"') && !value.startsWith(u'\'') &&
        value.trimmed() == value)
        return value;
    return u'"' + QString(value).replace(u'"', QLatin1String("\"\"")) + u'"';
}

} // namespace

QString JetConnectionString(const QString& path, const QString& password) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; Persist Security "
                          "Info=False;Jet OLEDB:Database Password=%2")
        .arg(ConnectionValue(path), ConnectionValue(password));
}

void OpenDataSet(const db::ConnectionPtr& connection, const QString& path) {
    connection->Open(JetConnectionString(path, db::DatabasePassword()), QString(), QString(),
                     db::adConnectUnspecified);
}

QString DatabaseErrorText(const db::ComError& error) {
    return error.ErrorMessage() + QStringLiteral("\n\n") + error.Description();
}

} // namespace migrava
