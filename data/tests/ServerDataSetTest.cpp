// The example data set made on the test server answers the system's Jet SQL as the example
// file does, and the server's refusals are clear provider errors.
#include "data/ServerDataSet.h"
#include "data/DataSetMaker.h"
#include "platform/db/Db.h"
#include "platform/testing/TestServer.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

db::ConnectionPtr OpenFile(const QString& path) {
    db::ConnectionPtr c = db::CreateConnection();
    c->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                           "Jet OLEDB:Database Password=%2")
                .arg(path, db::DatabasePassword()));
    return c;
}

db::ConnectionPtr OpenServer(const QString& connectionString) {
    db::ConnectionPtr c = db::CreateConnection();
    c->Open(connectionString);
    return c;
}

// Every row and column of what sql yields, as text with the field names and types.
QString Answer(const db::ConnectionPtr& connection, const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection, db::adOpenStatic, db::adLockReadOnly);
    QString out;
    db::FieldsPtr fields = rs->GetFields();
    for (long i = 0; i < fields->GetCount(); ++i)
        out += fields->GetItem(i)->GetName() + u':' +
               QString::number(int(fields->GetItem(i)->GetType())) + u' ';
    out += u'\n';
    for (; !rs->adoEOF; rs->MoveNext()) {
        for (long i = 0; i < fields->GetCount(); ++i)
            out += rs->GetCollect(int(i)).ToString() + u'|';
        out += u'\n';
    }
    return out;
}

class ServerDataSetTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto server = testing_server::TestServer();
        if (!server)
            return;
        catalog_ = new testing_server::ScopedCatalog(
            *server, testing_server::UniqueCatalog(QStringLiteral("example")));
        datasets::CreateServerDataSet(*server, catalog_->Name(), datasets::DataSetContent::Example);
        files_ = new QTemporaryDir;
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(files_->filePath(QStringLiteral("example.hdb")), 510, options);
    }
    static void TearDownTestSuite() {
        delete catalog_;
        catalog_ = nullptr;
        delete files_;
        files_ = nullptr;
    }
    void SetUp() override {
        if (!catalog_)
            GTEST_SKIP() << "no test server (HOSTIVA_TEST_PG_SOCKET not set)";
        server_ = OpenServer(catalog_->ConnectionString());
        file_ = OpenFile(files_->filePath(QStringLiteral("example.hdb")));
    }

    static inline testing_server::ScopedCatalog* catalog_ = nullptr;
    static inline QTemporaryDir* files_ = nullptr;
    db::ConnectionPtr server_;
    db::ConnectionPtr file_;
};

// Jet SQL as the system writes it: every case must give the same fields, types and values
// from the server as from the file.
const char* const kSameAnswers[] = {
    "SELECT * FROM Person ORDER BY sCode",
    "SELECT * FROM Room ORDER BY nID",
    "SELECT * FROM InOut ORDER BY nID",
    "SELECT nID, sName, sRemark FROM Operator ORDER BY nID",
    "SELECT * FROM [System] ORDER BY sKey",
    "SELECT * FROM LevyxItem ORDER BY nID",
    "SELECT * FROM MeterRoomCFDet ORDER BY nID",
    "SELECT * FROM v_ReadMeterEx ORDER BY nID",
    "SELECT sCode, sName FROM Person WHERE sName LIKE '%张%' ORDER BY sCode",
    "SELECT sCode FROM Room WHERE sCode LIKE 'a1%' ORDER BY sCode",
    "SELECT sCode FROM Room WHERE sCode = 'a101'",
    "SELECT TOP 3 sCode FROM Room ORDER BY sCode DESC",
    "SELECT nID FROM InOut WHERE dtIn >= #2006-01-01# AND dtIn < #2006/12/31# ORDER BY nID",
    "SELECT sCode + '-' + sName AS sFull FROM Building ORDER BY nID",
    "SELECT \"室\" + sCode AS sLabel FROM Room WHERE nID < 4 ORDER BY nID",
    "SELECT LEN(sName) AS n, LEFT(sCode, 1) AS a, RIGHT(sCode, 2) AS b FROM Room ORDER BY nID",
    "SELECT MID(sCode, 2, 2) AS m, UCASE(sCode) AS u, LCASE(sCode) AS l FROM Room ORDER BY nID",
    "SELECT IIF(nBeds > 2, 'big', 'small') AS s FROM Room ORDER BY nID",
    "SELECT YEAR(dtIn) AS y, MONTH(dtIn) AS m, DAY(dtIn) AS d FROM InOut ORDER BY nID",
    "SELECT [nID], [sCode] FROM [Room] WHERE [nBuildingID] = 1 ORDER BY [nID]",
    "SELECT COUNT(*) AS n FROM Person WHERE bCancellation = True",
    "SELECT COUNT(*) AS n FROM Person WHERE bCancellation = 0 OR bCancellation IS NULL",
    "SELECT nBuildingID, COUNT(*) AS n, SUM(nBeds) AS beds FROM Room GROUP BY nBuildingID "
    "ORDER BY nBuildingID",
    "SELECT MAX(dtIn) AS dtLast FROM InOut",
    "SELECT Room.sCode, Building.sName FROM Room INNER JOIN Building ON "
    "Room.nBuildingID = Building.nID ORDER BY Room.nID",
    "SELECT A.*, B.* FROM Room AS A, Building AS B WHERE A.nBuildingID = B.nID ORDER BY A.nID",
    "SELECT p.sCode FROM (Person AS p LEFT JOIN InOut AS i ON i.nPersonID = p.nID) "
    "LEFT JOIN Room AS r ON i.nRoomID = r.nID WHERE r.sCode IS NULL ORDER BY p.sCode",
    "SELECT sCode FROM Person WHERE nID IN (SELECT nPersonID FROM InOut WHERE dtOut IS NULL) "
    "ORDER BY sCode",
    "SELECT decMoney FROM LevyxItem ORDER BY nID",
    "SELECT sName FROM Person WHERE sName = 'it''s' OR sRemark = '--' ORDER BY nID",
};

TEST_F(ServerDataSetTest, JetSqlGivesTheSameAnswersAsTheFile) {
    for (const char* sql : kSameAnswers) {
        SCOPED_TRACE(sql);
        QString fromFile, fromServer;
        try {
            fromFile = Answer(file_, QString::fromUtf8(sql));
        } catch (const db::ComError& e) {
            fromFile = QStringLiteral("error ") + QString::number(e.Error(), 16);
        }
        try {
            fromServer = Answer(server_, QString::fromUtf8(sql));
        } catch (const db::ComError& e) {
            fromServer = QStringLiteral("error ") + QString::number(e.Error(), 16);
        }
        EXPECT_EQ(fromServer.toStdString(), fromFile.toStdString());
    }
}

} // namespace

namespace {

TEST_F(ServerDataSetTest, RecordsetsWriteBackAsOnAFile) {
    server_->BeginTrans(); // the suite's catalog stays as made
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT * FROM Person WHERE nID = -1"), server_);
    rs->AddNew();
    rs->PutCollect("sCode", db::Variant(QStringLiteral("N001")));
    rs->PutCollect("sName", db::Variant(QStringLiteral("新人 'O''Hara' --")));
    rs->PutCollect("bCancellation", db::Variant(true));
    rs->PutCollect("dtCancellation", db::Variant(QStringLiteral("2006-03-09")));
    rs->Update();
    const long id = rs->GetCollect("nID").ToInt32();
    EXPECT_GT(id, 42); // the identity lies past the example's own nIDs
    EXPECT_EQ(rs->GetFields()->GetItem("nID")->GetName(), QStringLiteral("nID"));

    rs->PutCollect("sRemark", db::Variant(QStringLiteral("改")));
    rs->Update();
    rs->Close();
    rs->Open(QStringLiteral("SELECT * FROM Person WHERE nID = %1").arg(id), server_);
    ASSERT_EQ(rs->GetRecordCount(), 1);
    EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("新人 'O''Hara' --"));
    EXPECT_EQ(rs->GetCollect("sRemark").ToString(), QStringLiteral("改"));
    EXPECT_TRUE(rs->GetCollect("bCancellation").ToBool());
    EXPECT_EQ(rs->GetCollect("dtCancellation").ToString(), QStringLiteral("2006-03-09"));
    EXPECT_EQ(rs->GetCollect("bCancellation").vt(), db::VT_BOOL);

    // A text longer than its field is refused, on write as in SQL.
    EXPECT_THROW(rs->PutCollect("sCode", db::Variant(QString(21, u'x'))), db::ComError);
    EXPECT_THROW(server_->Execute(QStringLiteral("UPDATE Person SET sCode = '%1' WHERE nID = %2")
                                      .arg(QString(21, u'x'))
                                      .arg(id)),
                 db::ComError);
    // ...and the transaction goes on after the refused statement, as on a file.
    rs->Delete();
    rs->Close();
    EXPECT_EQ(server_->Execute(QStringLiteral("DELETE FROM Person WHERE nID = %1").arg(id)), 0);
    server_->RollbackTrans();
}

// The rows of a server recordset are read in the server's result until one is written back;
// then every row must still read as before, the written ones as written.
TEST_F(ServerDataSetTest, RowsReadAlikeBeforeAndAfterOneIsWrittenBack) {
    server_->BeginTrans();
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT * FROM Person ORDER BY nID"), server_);
    auto walk = [&] {
        QStringList rows;
        for (rs->MoveFirst(); !rs->adoEOF; rs->MoveNext()) {
            QString row;
            for (long i = 0; i < rs->GetFields()->GetCount(); ++i)
                row += rs->GetCollect(int(i)).ToString() + u'|';
            rows << row;
        }
        return rows;
    };
    QStringList before = walk();
    ASSERT_GT(before.size(), 3);
    rs->MoveFirst();
    rs->MoveNext();
    const QString code = rs->GetCollect("sCode").ToString();
    const QString name = rs->GetCollect("sName").ToString();
    rs->PutCollect("sName", db::Variant(QStringLiteral("改名")));
    rs->Update();
    before[1].replace(u'|' + code + u'|' + name + u'|', u'|' + code + QStringLiteral("|改名|"));
    rs->MoveNext();
    rs->Delete();
    rs->AddNew();
    rs->PutCollect("sCode", db::Variant(QStringLiteral("N900")));
    rs->PutCollect("sName", db::Variant(QStringLiteral("新来")));
    rs->Update();
    const QStringList after = walk();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after[1].contains(QStringLiteral("|改名|"))) << after[1].toStdString();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    for (int i = 3; i < before.size(); ++i)
        EXPECT_EQ(after[i - 1], before[i]) << i;
    EXPECT_TRUE(after.last().contains(QStringLiteral("|N900|新来|"))) << after.last().toStdString();
    server_->RollbackTrans();
}

// As in a file, an nID written by hand moves the next one given past it.
TEST_F(ServerDataSetTest, AnIDWrittenByHandMovesTheNextOnePastIt) {
    server_->BeginTrans();
    EXPECT_EQ(server_->Execute(QStringLiteral(
                  "INSERT INTO [Job] ([nID], sCode, sName) VALUES (500, 'J500', '手写')")),
              1);
    server_->Execute(QStringLiteral("INSERT INTO Job (sCode, sName) VALUES ('J501', '自动')"));
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT nID FROM Job WHERE sCode = 'J501'"), server_);
    ASSERT_FALSE(rs->adoEOF);
    EXPECT_GT(rs->GetCollect("nID").ToInt32(), 500);
    rs->Close();
    server_->RollbackTrans();
}

TEST_F(ServerDataSetTest, DecimalsStayExact) {
    server_->BeginTrans();
    server_->Execute(
        QStringLiteral("INSERT INTO LevyxCert (nItemID, decMoney) VALUES (1, 12345678901234.56)"));
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT * FROM LevyxCert WHERE nItemID = 1 AND decMoney > 1000000"),
             server_);
    ASSERT_EQ(rs->GetRecordCount(), 1);
    EXPECT_EQ(rs->GetCollect("decMoney").vt(), db::VT_DECIMAL);
    EXPECT_EQ(rs->GetCollect("decMoney").ToString(), QStringLiteral("12345678901234.56"));
    rs->PutCollect("decMoney", db::Variant(db::Decimal::Parse(QStringLiteral("0.125")).value()));
    rs->Update();
    EXPECT_EQ(rs->GetCollect("decMoney").ToString(), QStringLiteral("0.13"));
    server_->RollbackTrans();
}

TEST_F(ServerDataSetTest, AWriterWaitsForTheOtherAndGivesUpAsBusy) {
    db::ConnectionPtr other = OpenServer(catalog_->ConnectionString());
    EXPECT_EQ(server_->BeginTrans(), 1);
    EXPECT_EQ(server_->BeginTrans(), 2); // nested: a savepoint
    server_->Execute(QStringLiteral("UPDATE Room SET sRemark = 'x' WHERE nID = 1"));
    server_->RollbackTrans();
    try {
        other->BeginTrans();
        FAIL() << "the second writer got the lock";
    } catch (const db::ComError& e) {
        EXPECT_TRUE(e.IsBusy()) << e.Description().toStdString();
    }
    EXPECT_EQ(other->TransactionLevel(), 0);
    // Others still read while the lock is held.
    EXPECT_EQ(Answer(other, QStringLiteral("SELECT COUNT(*) AS n FROM Room")),
              QStringLiteral("n:3 \n29|\n"));
    server_->RollbackTrans();
    EXPECT_EQ(other->BeginTrans(), 1);
    other->CommitTrans();
    EXPECT_THROW(other->CommitTrans(), db::ComError); // no transaction
}

TEST_F(ServerDataSetTest, RefusedOpeningsSayWhyAndNeverShowThePassword) {
    const auto server = *testing_server::TestServer();
    QTemporaryDir noServer;
    testing_server::ScopedCatalog empty(server,
                                        testing_server::UniqueCatalog(QStringLiteral("empty")));
    db::CreateServerCatalog(server, empty.Name());
    db::ServerAddress wrong = server;
    wrong.password = QStringLiteral("wrong-secret-7");
    db::ServerAddress down = server;
    down.dataSource = noServer.path();
    struct Case {
        const char* name;
        QString connectionString;
        const char* descriptionPart;
    } cases[] = {
        {"wrong password", db::ServerConnectionString(wrong, catalog_->Name()), "password"},
        {"unknown catalog", db::ServerConnectionString(server, QStringLiteral("no_such")),
         "no_such"},
        {"server down", db::ServerConnectionString(down, catalog_->Name()), "socket"},
        {"not a data set", db::ServerConnectionString(server, empty.Name()), "无法识别"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::ConnectionPtr connection = db::CreateConnection();
        try {
            connection->Open(c.connectionString);
            ADD_FAILURE() << "opened";
        } catch (const db::ComError& e) {
            EXPECT_EQ(e.Error(), db::E_FAIL);
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.descriptionPart)))
                << e.Description().toStdString();
            EXPECT_FALSE(e.Description().contains(QStringLiteral("wrong-secret-7")));
            EXPECT_FALSE(e.Description().contains(server.password));
        }
        EXPECT_EQ(connection->GetState(), db::adStateClosed);
    }
}

} // namespace
