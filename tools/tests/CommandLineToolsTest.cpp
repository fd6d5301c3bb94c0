// The command-line tools as their users meet them: exit codes and what they print.
#include "data/DataSetMaker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Result {
    int code = -1;
    QString out, err;
};

// A tool that has not ended after the timeout is killed and gives the code -1.
Result RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
    QProcess p;
    p.start(program, arguments);
    Result r;
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QString kDataInfo = QStringLiteral(HOSTIVA_BIN_DIR "/hostiva-datainfo");
const QString kUpgrade = QStringLiteral(HOSTIVA_BIN_DIR "/hostiva-upgrade");

QByteArray Hash(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray("<missing>");
}

void Exec(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

struct Tools : testing::Test {
    QTemporaryDir dir;
    QString Example(const QString& name = QStringLiteral("Set.hdb")) {
        const QString path = dir.filePath(name);
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(path, 510, options);
        return path;
    }
    // DataVer stored as the given SQL value in a System table whose sValue keeps numbers.
    QString WithDataVer(const QString& value) {
        const QString path = Example();
        Exec(path, QStringLiteral("ALTER TABLE System RENAME TO OldSystem; CREATE TABLE System "
                                  "(sKey VARCHAR(50) COLLATE NOCASE, sValue); INSERT INTO System "
                                  "SELECT sKey, CASE WHEN sKey = 'DataVer' THEN %1 ELSE sValue "
                                  "END FROM OldSystem; DROP TABLE OldSystem")
                       .arg(value));
        return path;
    }
    QString Garbage() {
        const QString path = dir.filePath(QStringLiteral("garbage.hdb"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'g'));
        return path;
    }
};

TEST_F(Tools, HelpGoesToStandardOutputAndSucceeds) {
    for (const QString& tool : {kDataInfo, kUpgrade}) {
        SCOPED_TRACE(tool.toStdString());
        const Result r = RunTool(tool, {QStringLiteral("--help")});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("用法："))) << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    const Result wrong = RunTool(kUpgrade, {QStringLiteral("--frobnicate")});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("用法：")));
}

TEST_F(Tools, DataInfoUsesTheProgramsWordsAndCountsNoRootDepartment) {
    const QString path = Example();
    const Result r = RunTool(kDataInfo, {path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* word : {"宿舍分区: ", "大楼: ", "职位: ", "数据版本: 510"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(word))) << word << "\n" << r.out.toStdString();
    for (const char* word : {"管理区", "楼宇", "职务"})
        EXPECT_FALSE(r.out.contains(QString::fromUtf8(word))) << word;
    Exec(path, "DELETE FROM Department WHERE sGrade <> ''");
    EXPECT_TRUE(RunTool(kDataInfo, {path}).out.contains(QStringLiteral("\n部门: 0\n")));
}

TEST_F(Tools, DataInfoWithoutAFileSaysItShowsTheExample) {
    const QString example = QStringLiteral(HOSTIVA_BIN_DIR "/Data/Example.hdb");
    const QByteArray before = Hash(example);
    const Result r = RunTool(kDataInfo, {});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("未指定数据集文件，显示示例数据集。\n")));
    EXPECT_TRUE(r.out.contains(example));
    EXPECT_EQ(Hash(example), before);
}

TEST_F(Tools, DataInfoLeavesTheFileByteForByte) {
    for (const char* journal : {"wal", "delete"}) {
        SCOPED_TRACE(journal);
        const QString path = Example(QStringLiteral("look-%1.hdb").arg(journal));
        Exec(path, QStringLiteral("PRAGMA journal_mode=%1").arg(journal));
        const QByteArray before = Hash(path);
        EXPECT_EQ(RunTool(kDataInfo, {path}).code, 0);
        EXPECT_EQ(Hash(path), before);
    }
}

TEST_F(Tools, GarbageFileGivesOneClearMessage) {
    const QString garbage = Garbage();
    for (const QString& tool : {kDataInfo, kUpgrade}) {
        SCOPED_TRACE(tool.toStdString());
        const Result r = RunTool(tool, {garbage});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, QStringLiteral("无法识别的数据库格式 '%1'。\n").arg(garbage));
    }
}

// Every reader takes the stored data version the same way, and every refusal says why.
TEST_F(Tools, DataVersionIsReadAlikeByBothTools) {
    struct Case {
        const char* stored;
        int upgradeCode;
        const char* upgradeSays;
        int infoCode;
        const char* infoSays;
    };
    const Case cases[] = {
        {"'000510'", 0, "已是当前版本", 0, "数据版本: 510"},
        {"510", 0, "已是当前版本", 0, "数据版本: 510"},
        {"'-00100'", 1, "数据文件版本异常", 0, "数据版本: -100"},
        {"'510'", 1, "无法识别的数据文件版本", 1, "无法识别的数据文件版本。"},
        {"NULL", 1, "无法查找数据文件的版本号", 1, "无法识别的数据文件版本。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString path = WithDataVer(QString::fromUtf8(c.stored));
        const Result upgrade = RunTool(kUpgrade, {path});
        EXPECT_EQ(upgrade.code, c.upgradeCode);
        EXPECT_TRUE((upgrade.out + upgrade.err).contains(QString::fromUtf8(c.upgradeSays)))
            << upgrade.out.toStdString() << upgrade.err.toStdString();
        const Result info = RunTool(kDataInfo, {path});
        EXPECT_EQ(info.code, c.infoCode);
        EXPECT_TRUE((info.out + info.err).contains(QString::fromUtf8(c.infoSays)))
            << info.out.toStdString() << info.err.toStdString();
        QFile::remove(path);
    }
}

// Each data version has its own tables: the counts are those of the tables the version has.
TEST_F(Tools, DataInfoCountsWhatEachDataVersionHolds) {
    for (int version : {100, 200, 300, 400, 500, 510}) {
        SCOPED_TRACE(version);
        const QString path = dir.filePath(QStringLiteral("v%1.hdb").arg(version));
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(path, version, options);
        const Result r = RunTool(kDataInfo, {path});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("数据版本: %1\n").arg(version)));
        for (const char* count : {"宿舍分区: ", "员工: ", "入住记录: ", "套账用户: "})
            EXPECT_TRUE(r.out.contains(QString::fromUtf8(count))) << count;
        EXPECT_EQ(r.out.contains(QStringLiteral("职位: ")), version >= 200) << r.out.toStdString();
    }
}

// A path that names no file (a pipe, a folder, a device) is refused at once, with what it is:
// a pipe without a writer would keep a reader waiting for ever.
TEST_F(Tools, PathThatIsNoFileIsRefusedAtOnce) {
    const QString fifo = dir.filePath(QStringLiteral("pipe.hdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.hdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {fifo, "命名管道"}, {folder, "文件夹"}, {QStringLiteral("/dev/null"), "设备"}};
    for (const Case& c : cases) {
        for (const QString& tool : {kDataInfo, kUpgrade}) {
            SCOPED_TRACE((tool + ' ' + c.path).toStdString());
            const Result r = RunTool(tool, {c.path}, 20000);
            EXPECT_EQ(r.code, 1) << "-1: still running after 20 s";
            EXPECT_TRUE(r.err.contains(c.path)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        }
    }
}

// Every run of the upgrade tool removes the work files that runs which died left behind, before
// it looks at its file: also when that file needs no upgrade or cannot be upgraded.
TEST_F(Tools, UpgradeRunRemovesTheWorkFilesOfDeadRunsWhateverItFinds) {
    // A program folder of its own, so that its work folder is this test's alone.
    const QString program = dir.filePath(QStringLiteral("prog/"));
    ASSERT_TRUE(QDir().mkpath(program + "Templet"));
    ASSERT_TRUE(QFile::copy(kUpgrade, program + "hostiva-upgrade"));
    const QString templet = program + "Templet/";
    const QStringList dead = {"20260101010101_Set.hdb.src", "20260101010101_Set.hdb.run"};
    const QStringList live = {"20260101010104_Set.hdb.run", "20260101010104_Set.hdb.src"};
    const int liveClaim =
        ::open(QFile::encodeName(templet + live[0]).constData(), O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(liveClaim, 0);
    ASSERT_EQ(::flock(liveClaim, LOCK_EX | LOCK_NB), 0);
    struct Case {
        QString file;
        int code;
    };
    const Case cases[] = {{Example(), 0}, {Garbage(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        for (const QString& name : dead + live) {
            QFile f(templet + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
            f.write("work");
        }
        const Result r = RunTool(program + "hostiva-upgrade", {c.file});
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_EQ(QDir(templet).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
                  live.join(' ').toStdString());
    }
    ::close(liveClaim);
}

TEST_F(Tools, FileNameThatIsNoUtf8IsFound) {
    const QString path = Example();
    const QByteArray odd = QFile::encodeName(dir.path()) + "/Set\xff\xfe.hdb";
    ASSERT_EQ(::rename(QFile::encodeName(path).constData(), odd.constData()), 0);
    for (const QString& tool : {kDataInfo, kUpgrade}) {
        SCOPED_TRACE(tool.toStdString());
        // Through the shell, which hands the bytes over as they are.
        const Result r = RunTool(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("exec \"$0\" \"$1\"$(printf '\\377\\376.hdb')"),
                                  tool, dir.path() + QStringLiteral("/Set")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("不存在")));
    }
}

} // namespace
