// The command-line tools as their users meet them: exit codes and what they print.
#include "data/DataSetMaker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Result {
    int code = -1;
    QString out, err;
};

Result RunTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    Result r;
    if (!p.waitForFinished(60000))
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
        {"NULL", 1, "无法查找数据文件的版本号", 1, "非套账文件。"},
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
