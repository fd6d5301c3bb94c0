#include "upgrade/UpgradeFiles.h"

#include "MessageLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Files : testing::Test {
    QTemporaryDir dir;
    MessageLog log;

    QString Path(const QString& name) const { return dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void TearDown() override { migrava::SetFileFaultForTests({}); }
};

TEST_F(Files, CopyRefusesAnExistingTargetOnlyWhenAsked) {
    Write("a", "new");
    Write("b", "old");
    EXPECT_FALSE(migrava::CopyTempFile(Path("a"), Path("b"), true));
    EXPECT_EQ(log.Last(),
              QStringLiteral("复制临时文件失败。\r\n\r\n文件 “%1” 已存在。").arg(Path("b")));
    EXPECT_EQ(Read("b"), "old");
    EXPECT_TRUE(migrava::CopyTempFile(Path("a"), Path("b"), false));
    EXPECT_EQ(Read("b"), "new");
    EXPECT_TRUE(migrava::CopyTempFile(Path("a"), Path("c"), true));
    EXPECT_EQ(Read("c"), "new");
    // A work file is copied the same way, never over an existing one.
    EXPECT_FALSE(migrava::CopyWorkFile(Path("a"), Path("b")));
    EXPECT_EQ(log.Last(),
              QStringLiteral("复制临时文件失败。\r\n\r\n文件 “%1” 已存在。").arg(Path("b")));
    EXPECT_TRUE(migrava::CopyWorkFile(Path("b"), Path("d")));
    EXPECT_EQ(Read("d"), "new");
    EXPECT_EQ(Entries(), (QStringList{"a", "b", "c", "d"})) << "no temporary file is left behind";
    EXPECT_EQ(log.texts.size(), 2);
}

TEST_F(Files, FailedCopyLeavesTheTargetAsItWasAndNoPartialFile) {
    Write("a", QByteArray(3 << 20, 'x'));
    Write("b", "old");
    migrava::SetFileFaultForTests([](const char* op, const QString& path) {
        return QByteArray(op) == "copy" && path.endsWith("/b") ? ENOSPC : 0;
    });
    EXPECT_FALSE(migrava::CopyTempFile(Path("a"), Path("b"), false));
    EXPECT_EQ(Read("b"), "old");
    EXPECT_FALSE(migrava::CopyTempFile(Path("missing"), Path("d"), true));
    EXPECT_EQ(Entries(), (QStringList{"a", "b"}));
}

TEST_F(Files, RemoveTreatsAMissingFileAsRemovedAndRefusesAReadOnlyOne) {
    EXPECT_TRUE(migrava::RemoveFile(Path("missing")));
    EXPECT_TRUE(log.texts.isEmpty());

    Write("ro", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(Path("ro")).constData(), 0444), 0);
    EXPECT_FALSE(migrava::RemoveFile(Path("ro")));
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.Last().startsWith(
        QStringLiteral("无法删除文件 “%1” 。\r\n\r\n在删除文件时发生如下错误：").arg(Path("ro"))));
    EXPECT_TRUE(log.Last().endsWith(
        QStringLiteral("文件可能具有只读属性，请检查文件，去掉文件的只读属性，然后重试。")));
    EXPECT_EQ(log.icons.back(), platform::MsgIcon::Stop);
    EXPECT_TRUE(QFile::exists(Path("ro")));

    Write("w", "x");
    EXPECT_TRUE(migrava::RemoveFile(Path("w")));
    EXPECT_FALSE(QFile::exists(Path("w")));
}

TEST_F(Files, RemoveFailureOtherThanAccessHasNoReadOnlyHint) {
    Write("busy", "x");
    migrava::SetFileFaultForTests([](const char*, const QString&) { return EBUSY; });
    EXPECT_FALSE(migrava::RemoveFile(Path("busy")));
    EXPECT_TRUE(log.Last().startsWith(
        QStringLiteral("无法删除文件 “%1” 。\r\n\r\n在删除文件时发生如下错误：")
            .arg(Path("busy"))));
    EXPECT_FALSE(log.Last().contains(QStringLiteral("只读属性")));
    EXPECT_TRUE(QFile::exists(Path("busy")));
}

TEST_F(Files, RenameNeverReplacesAnExistingFile) {
    Write("from", "1");
    Write("to", "2");
    EXPECT_FALSE(migrava::RenameFile(Path("from"), Path("to")));
    EXPECT_TRUE(log.Last().startsWith(QStringLiteral("无法移动文件。\r\n\r\n发生如下错误：")));
    EXPECT_TRUE(log.Last().endsWith(
        QStringLiteral("\r\n\r\n文件来源：%1\r\n\r\n文件目标：%2").arg(Path("from"), Path("to"))));
    EXPECT_EQ(Read("to"), "2");
    EXPECT_TRUE(migrava::RenameFile(Path("from"), Path("new")));
    EXPECT_EQ(Read("new"), "1");
    EXPECT_FALSE(QFile::exists(Path("from")));
}

TEST_F(Files, ExistenceTestsCountFoldersAndNameTheMissingFile) {
    EXPECT_TRUE(migrava::FindFile(dir.path()));
    EXPECT_FALSE(migrava::FindFile(Path("none")));
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_FALSE(migrava::CheckFileExist(Path("none")));
    EXPECT_EQ(log.Last(), QStringLiteral("文件 “%1” 不存在。").arg(Path("none")));
}

TEST_F(Files, BackupAsksBeforeReplacingAnOldBackup) {
    Write("set.db", "data");
    Write("set.db.bak", "old backup");
    log.answer = platform::IDNO;
    EXPECT_FALSE(migrava::BackupFile(Path("set.db"), Path("set.db.bak")));
    EXPECT_EQ(log.texts,
              QStringList{QStringLiteral("文件 “%1” 已存在，是否覆盖？").arg(Path("set.db.bak"))});
    EXPECT_EQ(Read("set.db.bak"), "old backup");

    log.answer = platform::IDYES;
    EXPECT_TRUE(migrava::BackupFile(Path("set.db"), Path("set.db.bak")));
    EXPECT_EQ(Read("set.db.bak"), "data");
    EXPECT_EQ(Read("set.db"), "data");
}

// A failed backup says why, with the file it failed on, and leaves nothing behind.
TEST_F(Files, BackupOfAMissingFileOrAFailedCopyChangesNothingAndSaysWhy) {
    EXPECT_FALSE(migrava::BackupFile(Path("set.db"), Path("set.db.bak")));
    EXPECT_EQ(log.Last(), QStringLiteral("文件 “%1” 不存在。").arg(Path("set.db")));

    Write("set.db", "data");
    const QString backup = Path("set.db.bak");
    struct Case {
        int error;
        QString says;
    };
    const Case cases[] = {
        {ENOSPC, QStringLiteral("磁盘已满，无法写入文件 “%1”。").arg(backup)},
        {EDQUOT, QStringLiteral("磁盘已满，无法写入文件 “%1”。").arg(backup)},
        {EIO, QStringLiteral("写入文件 “%1” 时发生如下错误：%2")
                  .arg(backup, QString::fromLocal8Bit(std::strerror(EIO)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        migrava::SetFileFaultForTests([&c](const char* op, const QString&) {
            return QByteArray(op) == "copy" ? c.error : 0;
        });
        EXPECT_FALSE(migrava::BackupFile(Path("set.db"), backup));
        EXPECT_EQ(log.Last(), QStringLiteral("备份文件失败。\r\n\r\n") + c.says);
        EXPECT_EQ(Entries(), QStringList{"set.db"});
    }
    // A data set that cannot be read is named as the file that failed.
    migrava::SetFileFaultForTests({});
    ASSERT_TRUE(QFile::remove(Path("set.db")));
    ASSERT_TRUE(QDir().mkpath(Path("set.db")));
    EXPECT_FALSE(migrava::BackupFile(Path("set.db"), backup));
    EXPECT_EQ(log.Last(), QStringLiteral("备份文件失败。\r\n\r\n读取文件 “%1” 时发生如下错误：%2")
                              .arg(Path("set.db"), QString::fromLocal8Bit(std::strerror(EISDIR))));
}

} // namespace
