/*
 * Builds the Jet connection string, quoting a value whose characters would end it early.
 */
#include "shell/QueryConnection.h"

namespace {

QString Value(const QString& value) {
    if (!value.contains(';') && !value.contains('"') && !value.contains('\'') &&
        value.trimmed() == value)
        return value;
    // Inner double quotes are doubled: a"b becomes "a""b".
    return '"' + QString(value).replace('"', QLatin1String("\"\"")) + '"';
}

} // namespace

QString QueryThreadConnectString(const QString& dataPath, const QString& password) {
    // One arg call fills both places, so a "%2" inside the path stays text.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                          "Persist Security Info=False; Jet OLEDB:Database Password=%2")
        .arg(Value(dataPath), Value(password));
}
