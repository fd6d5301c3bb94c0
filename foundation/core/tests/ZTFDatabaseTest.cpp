#include "data/DataSetMaker.h"
#include "data/ServerDataSet.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTSQLTrans.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ScopedTimeZone.h"
#include "platform/testing/TestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fresh example data set in a temporary folder, opened through ZTF::OpenDb; message boxes
// are recorded instead of shown.
class DataSetTest : public testing::Test {
protected:
    void SetUp() override {
        old_ = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages_ << r.text;
            icons_.push_back(r.icon);
            return platform::IDOK;
        });
        path_ = dir_.filePath("Example.hdb");
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(path_, 510, options);
        conn_ = db::CreateConnection();
        ASSERT_EQ(ZTF::OpenDb(conn_, path_), 1) << messages_.join('\n').toStdString();
    }
    void TearDown() override { platform::SetMessagePresenter(old_); }

    void Run(const QString& sql) { conn_->Execute(sql); }
    QString One(const QString& sql) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(sql, conn_);
        QString value = rs->adoEOF ? QStringLiteral("<none>") : rs->GetCollect(0).ToString();
        rs->Close();
        return value;
    }

    QTemporaryDir dir_;
    QString path_;
    db::ConnectionPtr conn_;
    QStringList messages_;
    std::vector<platform::MsgIcon> icons_;
    platform::MessagePresenter old_;
};

TEST_F(DataSetTest, BuiltTemplatesAndExampleOpenWithTheirDataVersion) {
    struct Case {
        const char* file;
        int version;
    };
    const Case cases[] = {{"Templet/200.tem", 200}, {"Templet/300.tem", 300},
                          {"Templet/400.tem", 400}, {"Templet/500.tem", 500},
                          {"Templet/510.tem", 510}, {"Data/Example.hdb", 510}};
    for (const Case& c : cases) {
        const QString copy = dir_.filePath(QFileInfo(c.file).fileName() + ".copy");
        ASSERT_TRUE(QFile::copy(QStringLiteral(HOSTIVA_BIN_DIR "/") + c.file, copy)) << c.file;
        db::ConnectionPtr conn = db::CreateConnection();
        ASSERT_EQ(ZTF::OpenDb(conn, copy), 1) << c.file << messages_.join('\n').toStdString();
        int version = -1;
        EXPECT_EQ(ZTF::DbTestAndGetVer(conn, version), 1) << c.file;
        EXPECT_EQ(version, c.version) << c.file;
        conn->Close();
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(DataSetTest, RightsComeFromPurviewRows) {
    struct Case {
        long op;
        short right;
        int granted;
    };
    const Case cases[] = {{1, 1, 1}, {1, 12, 1}, {1, 8, 0},  {2, 1, 1},
                          {2, 2, 0}, {2, 11, 1}, {-1, 1, 0}, {99, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ZTF::IsPurview(conn_, c.op, c.right), c.granted) << c.op << "/" << c.right;
    Run("INSERT INTO Purview (nOpID, nType) VALUES (-1, 3)");
    EXPECT_EQ(ZTF::IsPurview(conn_, -1, 3), 1);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(DataSetTest, RightsTestEndsTheProcessOnADatabaseError) {
    conn_->Close();
    EXPECT_EXIT(ZTF::IsPurview(conn_, 1, 1), testing::ExitedWithCode(1), "");
    db::ConnectionPtr empty;
    EXPECT_EXIT(ZTF::IsPurview(empty, 1, 1), testing::ExitedWithCode(1), "");
}

TEST_F(DataSetTest, DataSetTestNamesWhatIsWrong) {
    struct Case {
        const char* what;
        const char* sql;
        int result;
        int version;
        const char* message;
    };
    const Case cases[] = {
        {"current", "UPDATE System SET sValue='510   ' WHERE sKey='DataVer'", 1, 510, ""},
        {"leading zeros", "UPDATE System SET sValue='000510' WHERE sKey='DataVer'", 1, 510, ""},
        {"six letters", "UPDATE System SET sValue='abcdef' WHERE sKey='DataVer'", 1, 0, ""},
        {"five characters", "UPDATE System SET sValue='510  ' WHERE sKey='DataVer'", 0, -7,
         "无法识别的数据文件版本。"},
        {"no version value", "UPDATE System SET sValue=NULL WHERE sKey='DataVer'", 0, -7,
         "无法识别的数据文件版本。"},
        {"no name value", "UPDATE System SET sValue=NULL WHERE sKey='DataName'", 0, -7,
         "非套账文件。"},
        {"no version row", "DELETE FROM System WHERE sKey='DataVer'", 0, -7, "非套账文件。"},
        {"name in other case", "UPDATE System SET sValue='hostiva' WHERE sKey='DataName'", 0, -7,
         "非套账文件。"},
        {"name with a blank", "UPDATE System SET sValue='Hostiva ' WHERE sKey='DataName'", 0, -7,
         "非套账文件。"},
        {"no name row", "DELETE FROM System WHERE sKey='DataName'", 0, -7, "非套账文件。"},
    };
    for (const Case& c : cases) {
        Run("DELETE FROM System WHERE sKey IN ('DataVer', 'DataName')");
        Run("INSERT INTO System (sKey, sValue) VALUES ('DataVer', '510   ')");
        Run("INSERT INTO System (sKey, sValue) VALUES ('DataName', 'Hostiva')");
        Run(c.sql);
        messages_.clear();
        icons_.clear();
        int version = -7;
        EXPECT_EQ(ZTF::DbTestAndGetVer(conn_, version), c.result) << c.what;
        EXPECT_EQ(version, c.version) << c.what;
        EXPECT_EQ(messages_.join('|'), QString::fromUtf8(c.message)) << c.what;
        if (!icons_.empty()) {
            EXPECT_EQ(icons_.front(), platform::MsgIcon::Stop) << c.what;
        }
    }
}

TEST_F(DataSetTest, OpeningFailsWithTheProvidersTextAndNoIcon) {
    QFile other(dir_.filePath("plain.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("no database");
    other.close();
    datasets::DataSetOptions foreign;
    foreign.password = QStringLiteral("another password");
    datasets::CreateDataSet(dir_.filePath("foreign.hdb"), 510, foreign);

    for (const QString& file :
         {dir_.filePath("missing.hdb"), dir_.filePath("plain.txt"), dir_.filePath("foreign.hdb")}) {
        messages_.clear();
        icons_.clear();
        db::ConnectionPtr conn = db::CreateConnection();
        EXPECT_EQ(ZTF::OpenDb(conn, file), 0) << file.toStdString();
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("连接数据库失败!\r\n错误信息:")));
        EXPECT_GT(messages_[0].size(), QStringLiteral("连接数据库失败!\r\n错误信息:").size());
        EXPECT_EQ(icons_[0], platform::MsgIcon::None);
        EXPECT_EQ(conn->GetState(), db::adStateClosed);
    }
}

TEST_F(DataSetTest, AFolderWithSemicolonsAndQuotesStillOpens) {
    const QString folder = dir_.filePath("a;Data Source=x;'b\"");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Example.hdb";
    ASSERT_TRUE(QFile::copy(path_, path));
    db::ConnectionPtr conn = db::CreateConnection();
    ASSERT_EQ(ZTF::OpenDb(conn, path), 1) << messages_.join('\n').toStdString();
    EXPECT_EQ(conn->FilePath(), path);
}

TEST_F(DataSetTest, AnUnreachableServerIsRefusedWithAStopMessage) {
    ZTGetVariant().m_strPassword = QStringLiteral("secret;pw");
    db::ConnectionPtr conn = db::CreateConnection();
    EXPECT_EQ(ZTF::OpenDb_Net(conn, "server1", "sa", "hostiva"), 0);
    ZTGetVariant().m_strPassword.clear();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("连接数据库失败!\r\n错误信息:")));
    EXPECT_FALSE(messages_[0].contains("secret"));
    EXPECT_EQ(icons_[0], platform::MsgIcon::Stop);
}

TEST_F(DataSetTest, AServerCatalogOpensAsADataSetOfTheCurrentVersion) {
    HOSTIVA_REQUIRE_TEST_SERVER(server);
    testing_server::ScopedCatalog catalog(server,
                                          testing_server::UniqueCatalog(QStringLiteral("net")));
    datasets::CreateServerDataSet(server, catalog.Name(), datasets::DataSetContent::Example);
    ZTGetVariant().m_strPassword = server.password;
    db::ConnectionPtr conn = db::CreateConnection();
    EXPECT_EQ(ZTF::OpenDb_Net(conn, server.dataSource, server.user, catalog.Name()), 1)
        << messages_.join('\n').toStdString();
    int version = 0;
    EXPECT_EQ(ZTF::DbTestAndGetVer(conn, version), 1);
    EXPECT_EQ(version, 510);
    conn->Close();

    ZTGetVariant().m_strPassword = QStringLiteral("not-the-password");
    EXPECT_EQ(ZTF::OpenDb_Net(conn, server.dataSource, server.user, catalog.Name()), 0);
    ZTGetVariant().m_strPassword.clear();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("连接数据库失败!\r\n错误信息:")));
    EXPECT_FALSE(messages_[0].contains(QStringLiteral("not-the-password")));
    EXPECT_EQ(icons_[0], platform::MsgIcon::Stop);
}

TEST_F(DataSetTest, StatementWithoutRowsIsNull) {
    EXPECT_TRUE(ZTSQL_SetIsNull(conn_, "SELECT * FROM Purview WHERE nOpID=99"));
    EXPECT_FALSE(ZTSQL_SetIsNull(conn_, "SELECT * FROM Purview WHERE nOpID=1"));
    EXPECT_FALSE(ZTF::SQL_SetIsNull(conn_, "SELECT * FROM Department WHERE sGrade=''"));
    EXPECT_THROW(ZTSQL_SetIsNull(conn_, "SELECT * FROM NoSuchTable"), db::ComError);
}

TEST_F(DataSetTest, TransactionGuardRollsBackUnlessCommitted) {
    const QString count = "SELECT COUNT(*) FROM Job";
    const QString before = One(count);
    {
        CZTSQLTrans trans(conn_, true);
        Run("INSERT INTO Job (sCode, sName) VALUES ('99', '临时工')");
    }
    EXPECT_EQ(One(count), before);
    {
        CZTSQLTrans trans(conn_, true);
        Run("INSERT INTO Job (sCode, sName) VALUES ('99', '临时工')");
        trans.Commit();
    }
    EXPECT_EQ(One(count).toInt(), before.toInt() + 1);
    {
        CZTSQLTrans trans(conn_, false);
        trans.Begin();
        Run("DELETE FROM Job");
        trans.Rollback();
    }
    EXPECT_EQ(One(count).toInt(), before.toInt() + 1);
}

TEST_F(DataSetTest, TransactionGuardSurvivesARollbackThatFails) {
    EXPECT_EXIT(
        {
            {
                CZTSQLTrans trans(conn_, true);
                conn_->Close(); // the rollback of the destructor now fails
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    db::ConnectionPtr closed = db::CreateConnection();
    EXPECT_THROW(CZTSQLTrans(closed, true), db::ComError); // Begin fails: nothing to roll back
    CZTSQLTrans trans(conn_, true);
    conn_->Close();
    EXPECT_THROW(trans.Commit(), db::ComError); // and the destructor does not try again
}

TEST(SQLWhereDateStr, FollowsTheDatabaseKind) {
    const QDateTime date(QDate(2006, 3, 9), QTime(14, 30));
    const short old = ZTGetVariant().m_nDbType;
    struct Case {
        short kind;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "#2006-03-09#"}, Case{2, "'2006-03-09'"}, Case{0, ""}, Case{3, ""}}) {
        ZTGetVariant().m_nDbType = c.kind;
        EXPECT_EQ(ZTF::SQLWhereDateStr(date), QString(c.text)) << c.kind;
    }
    ZTGetVariant().m_nDbType = old;
}

// Made in local time, the skipped midnight is invalid to Qt; its day is still the day to write.
TEST(SQLWhereDateStr, DayOfAMidnightTheZoneSkipsIsWrittenAsItReads) {
    const ScopedTimeZone zone("America/Santiago");
    ASSERT_TRUE(ZoneSkips(QDate(2024, 9, 8), QTime(0, 0))) << "tzdata missing?";
    const short old = ZTGetVariant().m_nDbType;
    ZTGetVariant().m_nDbType = 1;
    EXPECT_EQ(ZTF::SQLWhereDateStr(QDateTime(QDate(2024, 9, 8), QTime(0, 0))), "#2024-09-08#");
    EXPECT_EQ(ZTF::SQLWhereDateStr(platform::WallClock(QDate(2024, 9, 8))), "#2024-09-08#");
    ZTGetVariant().m_nDbType = old;
}

} // namespace
