#pragma once
// A small data set in a temporary folder: the tables and columns the system's SQL reads, a
// few rows in each, guarded by the default database password.
#include "platform/db/Db.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Creates another data-set file with the fixture schema (and rows when wanted).
    QString MakeDataSet(const QString& name, bool withRows = true,
                        const QString& password = db::DatabasePassword());
    static void WriteDataSet(const QString& path, bool withRows, const QString& password);
    static QString ConnectionString(const QString& path, const QString& password);
    db::ConnectionPtr OpenConnection(const QString& path,
                                     const QString& password = db::DatabasePassword());
    db::RecordsetPtr Query(const QString& sql);
    // The number of rows sql yields on the fixture.
    long Count(const QString& sql);
    // The fixture's schema and rows in a catalog of the test server, made once per process;
    // empty without the test server. foreignLocale: on the second test server, initialised
    // with another locale.
    static QString ServerConnectionString(bool foreignLocale = false);

    QTemporaryDir dir_;
    QString path_;
    db::ConnectionPtr conn_;
};
