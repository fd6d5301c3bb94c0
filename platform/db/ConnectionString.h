#pragma once
// Reads the keys of an OLE DB connection string ("Key=Value; Key2='Value;2'").
#include <QString>

namespace db {

struct JetConnectionString {
    QString provider;
    QString dataSource;
    QString databasePassword;
};

JetConnectionString ParseConnectionString(const QString& text);

} // namespace db
