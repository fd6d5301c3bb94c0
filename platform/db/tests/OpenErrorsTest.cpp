#include "DataSetFixture.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqliteErrors.h"
#include "platform/db/WriteLock.h"
#include "platform/testing/AtOnce.h"
#include "platform/testing/FaultyFiles.h"
#include "platform/testing/HolderProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Why a data set does not open is said as it is, with the file's name: never "no data set"
// for a file that could not be read.
class OpenErrors : public DataSetTest {
protected:
    void SetUp() override {
        DataSetTest::SetUp();
        conn_->Close();
        oldTimeout_ = db::BusyTimeoutMs();
        db::SetBusyTimeoutMs(200);
    }
    void TearDown() override { db::SetBusyTimeoutMs(oldTimeout_); }
    QString OpenError(const QString& path, const QString& mode = QString()) {
        try {
            db::ConnectionPtr c = db::CreateConnection();
            c->Open(db::MakeJetConnectionString(path, db::DatabasePassword(), mode));
            return QStringLiteral("<opened>");
        } catch (const db::ComError& e) {
            return e.Description();
        }
    }
    static QByteArray Hash(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                   : QByteArray("<missing>");
    }
    int oldTimeout_ = 0;
};

TEST_F(OpenErrors, DataSetLockedByAnotherProgramIsReportedAsLocked) {
    struct Case {
        const char* journal;
        const char* lock; // what the other program runs to keep everyone out
        const char* answer;
    };
    for (const Case& c :
         {Case{"delete", "BEGIN EXCLUSIVE", "ok"},
          Case{"wal", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", "exclusive"}}) {
        SCOPED_TRACE(c.journal);
        const QString path = MakeDataSet(QStringLiteral("locked-%1.hdb").arg(c.journal));
        HolderProcess other(path);
        ASSERT_EQ(other.Run(QStringLiteral("PRAGMA journal_mode=%1").arg(c.journal)), c.journal);
        ASSERT_EQ(other.Run(c.lock), c.answer);
        for (const QString& mode : {QString(), QStringLiteral("Read")}) {
            const QString error = OpenError(path, mode);
            EXPECT_TRUE(error.contains(QStringLiteral("已被其他程序锁定"))) << error.toStdString();
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
        }
        other.Close();
        EXPECT_EQ(OpenError(path), "<opened>");
    }
}

TEST_F(OpenErrors, FileThatCannotBeReadSaysWhy) {
    struct Case {
        const char* name;
        int error;
        bool failOpen;
        const char* says;
    };
    const Case cases[] = {
        {"io-error.hdb", EIO, false, "I/O 错误"},
        {"gone.hdb", ENXIO, false, "I/O 错误"},
        {"forbidden.hdb", EACCES, true, "没有访问文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeDataSet(QString::fromLatin1(c.name));
        FaultyFiles faulty(QByteArray(c.name), c.error, c.failOpen);
        const QString error = OpenError(path);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("不是本系统的数据集文件")));
    }
}

TEST_F(OpenErrors, EachCauseHasItsOwnTextNamingTheFile) {
    struct Case {
        int code;
        const char* says;
    };
    const Case cases[] = {
        {SQLITE_BUSY, "已被其他程序锁定"},
        {SQLITE_LOCKED, "已被其他程序锁定"},
        {SQLITE_FULL, "磁盘已满"},
        {SQLITE_IOERR, "I/O 错误"},
        {SQLITE_PERM, "没有访问文件"},
        {SQLITE_READONLY, "只读"},
        {SQLITE_CORRUPT, "已损坏"},
        {SQLITE_NOTADB, "无法识别的数据库格式"},
        {SQLITE_READONLY_DIRECTORY, "文件夹 '/data' 是只读的"},
    };
    const QString path = QStringLiteral("/data/宿舍.hdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            db::ThrowSqliteError(nullptr, c.code, path);
            ADD_FAILURE() << "nothing thrown";
        } catch (const db::ComError& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.says)))
                << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(path)) << e.Description().toStdString();
        }
    }
}

TEST_F(OpenErrors, ReadOnlyOpeningLeavesTheFileByteForByte) {
    for (const char* journal : {"delete", "wal"}) {
        SCOPED_TRACE(journal);
        const QString path = MakeDataSet(QStringLiteral("look-%1.hdb").arg(journal));
        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &raw);
        sqlite3_exec(raw, QStringLiteral("PRAGMA journal_mode=%1").arg(journal).toUtf8(), nullptr,
                     nullptr, nullptr);
        sqlite3_close(raw);
        const QByteArray before = Hash(path);
        db::ConnectionPtr c = db::CreateConnection();
        c->Open(db::MakeJetConnectionString(path, db::DatabasePassword(), QStringLiteral("Read")));
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT COUNT(*) FROM Person"), c);
        EXPECT_GT(rs->GetCollect(0).ToInt32(), 0);
        rs->Close();
        EXPECT_THROW(c->Execute(QStringLiteral("DELETE FROM Person")), db::ComError);
        c->Close();
        EXPECT_EQ(Hash(path), before);
    }
}

// A folder, a pipe or a device named like a data set is refused at once, as what it is: a
// pipe without a writer would keep the opening waiting for ever.
TEST_F(OpenErrors, PathThatIsNoFileIsRefusedAtOnceAsWhatItIs) {
    const QString fifo = dir_.filePath(QStringLiteral("pipe.hdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir_.filePath(QStringLiteral("folder.hdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {fifo, "命名管道"}, {folder, "文件夹"}, {QStringLiteral("/dev/zero"), "设备"}};
    for (const Case& c : cases) {
        for (const QString& mode : {QString(), QStringLiteral("Read")}) {
            SCOPED_TRACE((c.path + ' ' + mode).toStdString());
            ExpectAtOnce([&] {
                const QString error = OpenError(c.path, mode);
                std::fprintf(stderr, "%s\n", error.toUtf8().constData());
                return error.contains(c.path) && error.contains(QString::fromUtf8(c.says));
            });
        }
    }
}

// A data set in write-ahead mode in a folder this user cannot write: a look reads it as it
// is when no log lies beside it, and reads the log when a program that has it open made one;
// an opening to write says that the folder is what is read-only.
TEST_F(OpenErrors, LogModeDataSetInAReadOnlyFolder) {
    const QString path = MakeDataSet(QStringLiteral("readonly-folder.hdb"));
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    long persons = 0;
    sqlite3_exec(
        raw, "SELECT COUNT(*) FROM Person",
        [](void* out, int, char** values, char**) {
            *static_cast<long*>(out) = std::atol(values[0]);
            return 0;
        },
        &persons, nullptr);
    sqlite3_close(raw);
    ASSERT_GT(persons, 0);
    const QByteArray before = Hash(path);
    const auto personsSeen = [&] {
        db::ConnectionPtr c = db::CreateConnection();
        c->Open(db::MakeJetConnectionString(path, db::DatabasePassword(), QStringLiteral("Read")));
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT COUNT(*) FROM Person"), c);
        const long count = rs->GetCollect(0).ToInt32();
        rs->Close();
        c->Close();
        return count;
    };
    {
        FaultyFiles readOnly(QByteArrayLiteral("readonly-folder"), FaultyFiles::ReadOnlyFolder{});
        EXPECT_EQ(personsSeen(), persons);
        const QString error = OpenError(path);
        EXPECT_EQ(error, db::ReadOnlyFolderText(path));
        EXPECT_TRUE(error.contains(dir_.path())) << error.toStdString();
    }
    EXPECT_EQ(Hash(path), before);
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    EXPECT_FALSE(QFile::exists(path + "-shm"));

    // The other program may write where this user cannot: what it committed is in its log.
    HolderProcess other(path);
    ASSERT_EQ(other.Run("PRAGMA wal_autocheckpoint=0"), "0");
    ASSERT_EQ(other.Run("INSERT INTO Person (sCode, sName) VALUES ('LOG1', 'in the log')"), "ok");
    FaultyFiles readOnly(QByteArrayLiteral("readonly-folder"), FaultyFiles::ReadOnlyFolder{});
    EXPECT_EQ(personsSeen(), persons + 1);
}

TEST(DataVersion, OneReadingOfTheStoredValue) {
    struct Case {
        db::Variant value;
        bool recognised;
        int version;
    };
    const Case cases[] = {
        {db::Variant(QStringLiteral("000510")), true, 510},
        {db::Variant(QStringLiteral("510   ")), true, 510},
        {db::Variant(QStringLiteral(" 400xy")), true, 400},
        {db::Variant(QStringLiteral("-00100")), true, -100},
        {db::Variant(QStringLiteral("abcdef")), true, 0},
        {db::Variant(QStringLiteral("510")), false, -1},
        {db::Variant(QStringLiteral("0000510")), false, -1},
        {db::Variant(510), true, 510},
        {db::Variant(std::int16_t(100)), true, 100},
        {db::Variant::Null(), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString().toStdString());
        int version = -1;
        EXPECT_EQ(db::DataVersionOf(c.value, version), c.recognised);
        EXPECT_EQ(version, c.version);
    }
}

} // namespace
