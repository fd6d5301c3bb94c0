#include "DataSetFixture.h"
#include "platform/AppPath.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>

namespace {

db::ComError ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ComError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return db::ComError(db::S_OK);
}

class ConnectionTest : public DataSetTest {
protected:
    db::ComError OpenError(const QString& path, const QString& password = db::DatabasePassword()) {
        return ErrorOf([&] { OpenConnection(path, password); });
    }
};

} // namespace

TEST_F(ConnectionTest, BadFilesGiveClearProviderErrors) {
    const db::ComError missing = OpenError(dir_.filePath(QStringLiteral("none.mdb")));
    EXPECT_EQ(missing.Error(), db::E_FAIL);
    EXPECT_TRUE(missing.Description().contains(QStringLiteral("找不到文件")));

    const QString text = dir_.filePath(QStringLiteral("text.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const db::ComError notSqlite = OpenError(text);
    EXPECT_EQ(notSqlite.Error(), db::E_FAIL);
    EXPECT_TRUE(notSqlite.Description().contains(QStringLiteral("无法识别的数据库格式")));

    const QString plain = dir_.filePath(QStringLiteral("plain.mdb"));
    sqlite3* raw = nullptr;
    sqlite3_open(plain.toUtf8().constData(), &raw);
    sqlite3_exec(raw, "CREATE TABLE System (sKey TEXT, sValue TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    const db::ComError noDataSet = OpenError(plain);
    EXPECT_EQ(noDataSet.Error(), db::E_FAIL);
    EXPECT_TRUE(noDataSet.Description().contains(QStringLiteral("不是本系统的数据集文件")));

    // A guard that asks for an absurd number of rounds is refused at once, not computed.
    const QString crafted = MakeDataSet(QStringLiteral("crafted.mdb"), false);
    sqlite3_open(crafted.toUtf8().constData(), &raw);
    sqlite3_exec(raw, "UPDATE HostivaGuard SET nIterations = 2000000000", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    EXPECT_TRUE(
        OpenError(crafted).Description().contains(QStringLiteral("不是本系统的数据集文件")));

    const db::ComError folder = OpenError(dir_.path());
    EXPECT_EQ(
        folder.Description(),
        QStringLiteral("'%1' 不是文件，而是一个文件夹，不能作为数据集打开。").arg(dir_.path()));
}

TEST_F(ConnectionTest, WrongPasswordIsRefusedWithoutShowingIt) {
    const QString secret = QStringLiteral("Wrong#Password-123");
    const db::ComError e = OpenError(path_, secret);
    EXPECT_EQ(e.Error(), db::DB_SEC_E_AUTH_FAILED);
    EXPECT_EQ(e.Description(), QStringLiteral("不是有效的密码。"));
    EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret));
    EXPECT_EQ(OpenError(path_, QString()).Error(), db::DB_SEC_E_AUTH_FAILED);

    const QString own = MakeDataSet(QStringLiteral("own.mdb"), false, secret);
    EXPECT_EQ(OpenConnection(own, secret)->GetState(), db::adStateOpen);
    EXPECT_EQ(OpenError(own).Error(), db::DB_SEC_E_AUTH_FAILED);
}

TEST_F(ConnectionTest, PasswordSettingComesFromTheProgramIniFile) {
    QTemporaryDir program;
    platform::SetProgramFolderForTests(program.path() + QLatin1Char('/'));
    const QString standard = db::DatabasePassword();
    EXPECT_EQ(standard.size(), 20);
    QFile ini(program.filePath(QStringLiteral("Hostiva.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nPassword=Site-Specific-Pw-0001\r\n");
    ini.close();
    EXPECT_EQ(db::DatabasePassword(), QStringLiteral("Site-Specific-Pw-0001"));
    platform::SetProgramFolderForTests(QString());
    EXPECT_EQ(db::DatabasePassword(), standard);
}

TEST_F(ConnectionTest, ConnectionStringMustNameAKnownProviderAndOpenOnlyOnce) {
    db::ConnectionPtr c = db::CreateConnection();
    EXPECT_EQ(
        ErrorOf([&] { c->Open(QStringLiteral("Provider=MSDAORA.1; Data Source=srv")); }).Error(),
        db::ADO_E_PROVIDERNOTFOUND);
    // A server data set needs its catalog.
    EXPECT_EQ(
        ErrorOf([&] { c->Open(QStringLiteral("Provider=SQLOLEDB.1; Data Source=srv")); }).Error(),
        db::E_FAIL);
    EXPECT_EQ(c->GetState(), db::adStateClosed);
    EXPECT_EQ(
        ErrorOf([&] { conn_->Open(ConnectionString(path_, db::DatabasePassword())); }).Error(),
        db::ADO_E_OBJECTOPEN);
    // Quoted values may hold ';'.
    const QString pw = QStringLiteral("a;b=c");
    const QString quoted = MakeDataSet(QStringLiteral("quoted.mdb"), false, pw);
    c->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                           "Jet OLEDB:Database Password=\"a;b=c\"")
                .arg(quoted));
    EXPECT_EQ(c->GetState(), db::adStateOpen);
    c->Close();
    EXPECT_EQ(c->GetState(), db::adStateClosed);
    EXPECT_EQ(ErrorOf([&] { c->Execute(QStringLiteral("DELETE FROM Job")); }).Error(),
              db::ADO_E_INVALIDCONNECTION);
}

TEST_F(ConnectionTest, EmptyHandleRaisesInvalidPointer) {
    db::ConnectionPtr none;
    db::RecordsetPtr rs;
    EXPECT_EQ(ErrorOf([&] { none->Execute(QStringLiteral("SELECT 1")); }).Error(), db::E_POINTER);
    EXPECT_EQ(ErrorOf([&] { rs->Close(); }).Error(), db::E_POINTER);
    db::RecordsetPtr made = db::CreateRecordset();
    EXPECT_EQ(ErrorOf([&] { made->Open(QStringLiteral("SELECT * FROM Job"), none); }).Error(),
              db::E_POINTER);
}

TEST_F(ConnectionTest, MalformedSqlGivesTheProviderErrorAndTheConnectionStaysUsable) {
    struct Bad {
        const char* sql;
        db::HRESULT code;
    } cases[] = {
        {"SELEC * FROM Job", db::DB_E_ERRORSINCOMMAND},
        {"SELECT * FROM NoSuchTable", db::DB_E_NOTABLE},
        {"SELECT nNoSuchColumn FROM Job", db::DB_E_PARAMNOTOPTIONAL},
        {"SELECT NOSUCHFUNC(sName) FROM Job", db::DB_E_ERRORSINCOMMAND},
        {"SELECT * FROM Job WHERE sName='x", db::DB_E_ERRORSINCOMMAND},
        {"DELETE FROM Job; DELETE FROM Person", db::DB_E_ERRORSINCOMMAND},
        {"", db::DB_E_ERRORSINCOMMAND},
    };
    for (const Bad& b : cases) {
        const db::ComError e = ErrorOf([&] { conn_->Execute(QString::fromUtf8(b.sql)); });
        EXPECT_EQ(e.Error(), b.code) << b.sql;
        EXPECT_FALSE(e.Description().isEmpty()) << b.sql;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person")), 4); // nothing was deleted
}

TEST_F(ConnectionTest, RollbackRestoresEveryRowAndSavepointsNest) {
    EXPECT_EQ(conn_->BeginTrans(), 1);
    EXPECT_EQ(conn_->Execute(QStringLiteral("DELETE FROM Person WHERE nSex=0")), 2);
    EXPECT_EQ(conn_->BeginTrans(), 2); // a table object's own transaction
    conn_->Execute(QStringLiteral("DELETE FROM Person"));
    conn_->RollbackTrans(); // only the inner work goes
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person")), 2);
    EXPECT_EQ(conn_->BeginTrans(), 2);
    conn_->Execute(QStringLiteral("UPDATE Person SET sName='x'"));
    conn_->CommitTrans();
    EXPECT_EQ(conn_->TransactionLevel(), 1);
    conn_->RollbackTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE sName<>'x'")), 4);
    EXPECT_EQ(ErrorOf([&] { conn_->CommitTrans(); }).Error(), db::XACT_E_NOTRANSACTION);

    conn_->BeginTrans();
    conn_->Execute(QStringLiteral("DELETE FROM Job"));
    conn_->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job")), 0);
}

TEST_F(ConnectionTest, BeginTransTakesTheWriteLockWhileOthersStillRead) {
    db::ConnectionPtr other = OpenConnection(path_);
    conn_->BeginTrans();
    conn_->Execute(QStringLiteral("UPDATE Job SET sName='new' WHERE nID=1"));
    sqlite3_busy_timeout(other->Handle(), 0); // fail at once instead of waiting
    EXPECT_THROW(other->BeginTrans(), db::ComError);
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT * FROM Job WHERE nID=1"), other);
    EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("工程师")); // WAL: the old row
    conn_->CommitTrans();
    rs->Close();
    rs->Open(QStringLiteral("SELECT * FROM Job WHERE nID=1"), other);
    EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("new"));
}

TEST_F(ConnectionTest, ExecuteReturnsRowsOfAQueryAsARecordset) {
    long affected = 0;
    db::RecordsetPtr rs = conn_->Execute(QStringLiteral("SELECT * FROM Purview WHERE nOpID=2"),
                                         &affected, db::adCmdText);
    EXPECT_FALSE(rs->adoEOF);
    EXPECT_EQ(rs->GetCollect("nType").ToInt32(), 1);
    rs = conn_->Execute(QStringLiteral("UPDATE Room SET nBeds=nBeds+1"), &affected, db::adCmdText);
    EXPECT_EQ(affected, 4);
    EXPECT_EQ(rs->GetState(), db::adStateClosed);
}
