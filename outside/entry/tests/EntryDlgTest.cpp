#include "data/DataSetMaker.h"
#include "data/OperatorPassword.h"
#include "data/ServerDataSet.h"
#include "foundation/core/ZTVariant.h"
#include "outside/entry/EntryDlg_Ety.h"
#include "platform/AppPath.h"
#include "platform/MessageBox.h"
#include "platform/db/WriteLock.h"
#include "platform/testing/AtOnce.h"
#include "platform/testing/HolderProcess.h"
#include "platform/testing/TestServer.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const QString kPassword = QStringLiteral("秘'密 1");

// A program folder with two data sets in Data/: the example (operator 2 has a password) and
// one of an older data version.
class Login : public testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.path() + '/';
        QDir(folder_).mkpath("Data");
        example_ = folder_ + "Data/Example.hdb";
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(example_, 510, options);
        datasets::CreateDataSet(folder_ + "Data/Old.hdb", 400, options);
        QFile(folder_ + "Data/notes.txt").open(QIODevice::WriteOnly);
        platform::SetProgramFolderForTests(folder_);
        old_ = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages_ << r.text;
            return platform::IDOK;
        });
        ZTCreate();
        ZTGetVariant().m_nOperatorID = -1;
        ZTGetVariant().m_strDataPath.clear();
        {
            CEntryDlg_Ety setup;
            const datasets::OperatorPasswordHash hash = datasets::HashOperatorPassword(kPassword);
            ZTGetVariant().m_pConnection->Execute(
                QStringLiteral("UPDATE Operator SET sPwdSalt = '%1', sPwdHash = '%2' WHERE nID = 2")
                    .arg(hash.salt, hash.hash));
            setup.OnCancel();
        }
        messages_.clear();
    }
    void TearDown() override {
        ZTDestroy();
        platform::SetMessagePresenter(old_);
        platform::SetProgramFolderForTests(QString());
    }
    void Choose(CEntryDlg_Ety& dlg, const QString& file) {
        dlg.DataSetBox()->setCurrentIndex(dlg.DataSetBox()->findData(folder_ + "Data/" + file));
    }
    bool Open() {
        const db::ConnectionPtr& c = ZTGetVariant().m_pConnection;
        return c && c->GetState() == db::adStateOpen;
    }

    QTemporaryDir dir_;
    QString folder_;
    QString example_;
    QStringList messages_;
    platform::MessagePresenter old_;
};

} // namespace

TEST_F(Login, ListsTheDataSetsOfTheDataFolderAndTheOperatorsOfTheChosenOne) {
    CEntryDlg_Ety dlg;
    ASSERT_EQ(dlg.DataSetBox()->count(), 2);
    EXPECT_EQ(dlg.DataSetBox()->itemData(0).toString(), example_);
    EXPECT_EQ(dlg.DataSetBox()->itemData(1).toString(), folder_ + "Data/Old.hdb");
    ASSERT_EQ(dlg.OperatorBox()->count(), 2);
    EXPECT_EQ(dlg.OperatorBox()->itemText(0), "系统管理员");
    EXPECT_EQ(dlg.OperatorBox()->itemText(1), "查看员");
    EXPECT_EQ(dlg.PasswordEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(Login, RefusedLoginsSayWhyAndStayOpen) {
    struct Case {
        const char* name;
        const char* file;
        QString op;
        QString password;
        QString message;
    } cases[] = {
        {"wrong password", "Example.hdb", "查看员", "secret", "操作员或密码错误。"},
        {"password of another operator", "Example.hdb", "系统管理员", kPassword,
         "操作员或密码错误。"},
        {"unknown operator", "Example.hdb", "x' OR '1'='1", "", "操作员或密码错误。"},
        {"no operator", "Example.hdb", "  ", kPassword, "请输入操作员。"},
        {"older data version", "Old.hdb", "系统管理员", "",
         "套账文件的数据版本为 400，本程序需要版本 510。\n请先将数据文件升级到当前版本。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryDlg_Ety dlg;
        Choose(dlg, c.file);
        dlg.OperatorBox()->setCurrentText(c.op);
        dlg.PasswordEdit()->setText(c.password);
        messages_.clear();
        dlg.OnOK();
        EXPECT_EQ(messages_, QStringList{c.message});
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(ZTGetVariant().m_nOperatorID, -1);
        for (const QString& m : messages_)
            EXPECT_FALSE(!c.password.isEmpty() && m.contains(c.password));
        dlg.OnCancel();
    }
}

TEST_F(Login, RightPasswordOpensTheSharedConnectionAndNamesDataSetAndOperator) {
    CEntryDlg_Ety dlg;
    dlg.OperatorBox()->setCurrentText("查看员");
    dlg.PasswordEdit()->setText(kPassword);
    dlg.OnOK();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(dlg.result(), platform::IDOK);
    EXPECT_EQ(ZTGetVariant().m_nOperatorID, 2);
    EXPECT_EQ(ZTGetVariant().m_strDataPath, example_);
    EXPECT_TRUE(Open());
}

TEST_F(Login, BrowsedFileIsChosenAndAFileThatIsNoDataSetIsRefused) {
    CEntryDlg_Ety::SetOpenFilePresenter(
        [this](QWidget*, const QString&) { return folder_ + "Data/notes.txt"; });
    CEntryDlg_Ety dlg;
    dlg.OnBrowse();
    CEntryDlg_Ety::SetOpenFilePresenter({});
    EXPECT_EQ(dlg.DataSetBox()->currentData().toString(), folder_ + "Data/notes.txt");
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith("连接数据库失败!\r\n错误信息:"))
        << messages_[0].toStdString();
    EXPECT_EQ(dlg.OperatorBox()->count(), 0);
    dlg.OperatorBox()->setCurrentText("系统管理员");
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_FALSE(Open());
}

// The login switches a file to the write-ahead log only once it knows it for a data set of the
// current version: every file it refuses keeps its bytes, its journal mode among them.
TEST_F(Login, RefusedFileKeepsEveryByte) {
    const char* const unreadable = "无法识别的数据文件版本。";
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"UPDATE System SET sValue='abc' WHERE sKey='DataVer'", unreadable},
        {"UPDATE System SET sValue='' WHERE sKey='DataVer'", unreadable},
        {"UPDATE System SET sValue='51O' WHERE sKey='DataVer'", unreadable},
        {"UPDATE System SET sValue='9999999' WHERE sKey='DataVer'", unreadable},
        {"UPDATE System SET sValue='-100' WHERE sKey='DataVer'", unreadable},
        {"UPDATE System SET sValue=NULL WHERE sKey='DataVer'", unreadable},
        {"UPDATE System SET sValue='hostiva' WHERE sKey='DataName'", "非套账文件。"},
        {"UPDATE System SET sValue='400   ' WHERE sKey='DataVer'",
         "套账文件的数据版本为 400，本程序需要版本 510。\n请先将数据文件升级到当前版本。"},
        {"UPDATE System SET sValue='600   ' WHERE sKey='DataVer'",
         "套账文件的数据版本为 600，比本程序更新，无法打开。"},
    };
    const QString path = folder_ + "Data/Refused.hdb";
    const auto sql = [&path](const char* text) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        QString result;
        sqlite3_exec(
            db, text,
            [](void* out, int, char** values, char**) {
                *static_cast<QString*>(out) = QString::fromUtf8(values[0]);
                return 0;
            },
            &result, nullptr);
        sqlite3_close(db);
        return result;
    };
    const auto hash = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                   : QByteArray("<missing>");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QFile::remove(path);
        datasets::CreateDataSet(path, 510, {});
        sql(c.sql);
        ASSERT_EQ(sql("PRAGMA journal_mode=DELETE"), "delete");
        const QByteArray before = hash();
        {
            CEntryDlg_Ety dlg;
            Choose(dlg, "Refused.hdb");
            dlg.OperatorBox()->setCurrentText("系统管理员");
            messages_.clear();
            dlg.OnOK();
            EXPECT_EQ(messages_, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(dlg.result(), 0);
            dlg.OnCancel();
        }
        EXPECT_EQ(hash(), before);
        EXPECT_EQ(sql("PRAGMA journal_mode"), "delete");
    }
}

// A pipe chosen as the data set is refused at once, as the pipe it is: reading it would wait
// for a writer for ever.
TEST_F(Login, BrowsedPipeIsRefusedAtOnceAsWhatItIs) {
    const QString pipe = folder_ + "Data/Pipe.hdb";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ExpectAtOnce([&] {
        CEntryDlg_Ety::SetOpenFilePresenter([&](QWidget*, const QString&) { return pipe; });
        CEntryDlg_Ety dlg;
        messages_.clear();
        dlg.OnBrowse();
        dlg.OperatorBox()->setCurrentText("系统管理员");
        dlg.OnOK();
        const QString refused = QStringLiteral("连接数据库失败!\r\n错误信息:'%1' 不是文件，而是一个"
                                               "命名管道，不能作为数据集打开。")
                                    .arg(pipe);
        std::fprintf(stderr, "%s\n", messages_.join(" | ").toUtf8().constData());
        return messages_ == QStringList{refused, refused} && dlg.result() == 0 && !Open();
    });
}

TEST_F(Login, CancelClosesTheConnectionAndEndsWithCancel) {
    CEntryDlg_Ety dlg;
    EXPECT_TRUE(Open());
    dlg.OnCancel();
    EXPECT_EQ(dlg.result(), platform::IDCANCEL);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ZTGetVariant().m_nOperatorID, -1);
}

TEST_F(Login, DataSetLockedByAnotherProgramIsReportedAsSuchWithItsName) {
    const QString old = folder_ + "Data/Old.hdb";
    const int timeout = db::BusyTimeoutMs();
    db::SetBusyTimeoutMs(200);
    HolderProcess other(old);
    ASSERT_EQ(other.Run("PRAGMA journal_mode=DELETE"), "delete");
    ASSERT_EQ(other.Run("BEGIN EXCLUSIVE"), "ok");
    CEntryDlg_Ety dlg;
    messages_.clear();
    Choose(dlg, "Old.hdb");
    db::SetBusyTimeoutMs(timeout);
    const QString expected =
        QStringLiteral("连接数据库失败!\r\n错误信息:文件 '%1'已被其他程序锁定，操作无法完成。")
            .arg(old);
    EXPECT_EQ(messages_.join('|').toStdString(), expected.toStdString());
    EXPECT_EQ(dlg.OperatorBox()->count(), 0);
}

// Ado.ini's SERVER puts the server data set "hostiva" first; the operators and their salted
// hashes work there as in a file.
TEST_F(Login, AServerNamedInAdoIniIsOfferedAndLogsIn) {
    HOSTIVA_REQUIRE_TEST_SERVER(server);
    testing_server::ScopedCatalog catalog(server, QStringLiteral("hostiva"), true);
    datasets::CreateServerDataSet(server, catalog.Name(), datasets::DataSetContent::Example);
    ASSERT_TRUE(testing_server::WriteAdoIni(folder_, server));
    ZTDestroy();
    ZTCreate();
    ZTGetVariant().m_nOperatorID = -1;

    CEntryDlg_Ety dlg;
    ASSERT_EQ(dlg.DataSetBox()->count(), 3);
    EXPECT_EQ(dlg.DataSetBox()->itemText(0),
              QStringLiteral("服务器 %1 上的套账 hostiva").arg(server.dataSource));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    ASSERT_EQ(dlg.OperatorBox()->count(), 2);
    EXPECT_EQ(dlg.OperatorBox()->itemText(0), "系统管理员");

    dlg.OperatorBox()->setCurrentText("系统管理员");
    dlg.PasswordEdit()->setText("wrong");
    dlg.OnOK();
    EXPECT_EQ(messages_, QStringList{"操作员或密码错误。"});
    messages_.clear();
    dlg.PasswordEdit()->clear();
    dlg.OnOK();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(dlg.result(), platform::IDOK);
    EXPECT_EQ(ZTGetVariant().m_nOperatorID, 1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(ZTGetVariant().m_pConnection->FilePath().isEmpty());
    for (const QString& m : messages_)
        EXPECT_FALSE(m.contains(server.password));
    ZTGetVariant().m_pConnection->Close();
}
