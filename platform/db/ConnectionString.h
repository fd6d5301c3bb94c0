#pragma once
// Reads the keys of an OLE DB connection string ("Key=Value; Key2='Value;2'").
#include <QString>

namespace db {

struct JetConnectionString {
    QString provider;
    QString dataSource;
    QString databasePassword;
    QString mode; // ADO's "Mode": "Read", "ReadWrite|Share Deny None", … or the flags' number
    // The keys of a server data set (SQLOLEDB).
    QString userId;
    QString password;
    QString initialCatalog;
    bool hasUserId = false;
    bool hasPassword = false;
};

JetConnectionString ParseConnectionString(const QString& text);

// A value as it goes into a connection string: in double quotes (a quote inside doubled) when
// it holds ';', a quote or outer blanks, so that it can never end early or add a key.
QString ConnectionStringValue(const QString& value);

// True when the "Mode" opens the file for reading only ("Read", or flags whose access part is
// adModeRead).
bool IsReadOnlyMode(const QString& mode);

// "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=…; Persist Security Info=False; Jet
// OLEDB:Database Password=…" and, when mode is given, "; Mode=…"; each value as
// ConnectionStringValue gives it.
QString MakeJetConnectionString(const QString& path, const QString& password,
                                const QString& mode = QString());

} // namespace db
