#pragma once
// A data set of the current version in a temporary folder, opened on a connection of its own.
#include "data/DataSetMaker.h"
#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DataSetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("test.hdb"));
        datasets::CreateDataSet(path, 510);
        conn_ = db::CreateConnection();
        conn_->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                                   "Jet OLEDB:Database Password=%2")
                        .arg(path, db::DatabasePassword()));
    }
    void Exec(const QString& sql) { conn_->Execute(sql); }

    QTemporaryDir dir_;
    db::ConnectionPtr conn_;
};
