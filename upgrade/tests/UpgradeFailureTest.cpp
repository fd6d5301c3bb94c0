#include "UpgradeFixture.h"

#include "platform/db/SqliteErrors.h"
#include "platform/testing/AtOnce.h"
#include "platform/testing/FaultyFiles.h"

#include <QPushButton>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// Every way a run can stop early: the message, and what stays of the data set, the backup and
// the work files. The data set is never changed and the dialog is ready for another run.
struct Failures : UpgradeFixture {
    QByteArray original;
    void SetUp() override {
        UpgradeFixture::SetUp();
        MakeVersion100();
        original = Hash(dataFile);
    }
    void Fail(const char* op, const char* suffix, int error) {
        migrava::SetFileFaultForTests([=](const char* o, const QString& path) {
            return QByteArray(o) == op && path.endsWith(QString::fromLatin1(suffix)) ? error : 0;
        });
    }
    void ExpectReadyAgain(CUpGradeDlg_DD& dlg) {
        EXPECT_FALSE(dlg.IsDone());
        EXPECT_FALSE(dlg.IsRunning());
        EXPECT_EQ(dlg.m_nDataVer, 100) << "the version goes back to the data set's own";
        auto* button =
            static_cast<QPushButton*>(dlg.GetDlgItem(CUpGradeDlg_DD::IDC_BUTTON_UPGRADE));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), QStringLiteral("开始"));
    }
    void Run(CUpGradeDlg_DD& dlg) {
        Prepare(dlg, 100);
        dlg.OnButtonUpgrade();
        ExpectReadyAgain(dlg);
    }
};

TEST_F(Failures, MissingDataSetIsNamedAndNothingIsMade) {
    QFile::remove(dataFile);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("文件 “%1” 不存在。").arg(dataFile)});
    EXPECT_TRUE(DataFolder().isEmpty());
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, ExistingBackupAnsweredNoChangesNothing) {
    ASSERT_TRUE(QFile::copy(templet + "/200.tem", backup));
    const QByteArray oldBackup = Hash(backup);
    log.answer = platform::IDNO;
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("文件 “%1” 已存在，是否覆盖？").arg(backup)});
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), oldBackup);
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, ExistingBackupAnsweredYesIsReplacedByTheNewOne) {
    ASSERT_TRUE(QFile::copy(templet + "/200.tem", backup));
    log.answer = platform::IDYES;
    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    dlg.OnButtonUpgrade();
    EXPECT_EQ(log.Last(), QStringLiteral("数据升级成功。"));
    EXPECT_EQ(Hash(backup), original);
    EXPECT_EQ(dlg.m_nDataVer, 510);
}

TEST_F(Failures, WorkCopyThatCannotBeMadeLeavesOnlyTheBackup) {
    Fail("copy", ".src", EACCES);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.Last().startsWith(
        QStringLiteral("复制临时文件失败。\r\n\r\n写入文件 “%1/").arg(templet)));
    EXPECT_TRUE(log.Last().endsWith(QStringLiteral("_Set1.db.src” 时发生如下错误：%1")
                                        .arg(QString::fromLocal8Bit(std::strerror(EACCES)))))
        << log.Last().toStdString();
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), original);
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, MissingTemplateStopsTheChainWithTheWorkCopyAtTheLastVersion) {
    QFile::remove(templet + "/300.tem");
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("复制临时文件失败。\r\n\r\n读取文件 “%1” "
                                                    "时发生如下错误：%2")
                                         .arg(templet + "/300.tem",
                                              QString::fromLocal8Bit(std::strerror(ENOENT)))});
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), original);
    const QStringList work = WorkFiles();
    ASSERT_EQ(work.size(), 1);
    EXPECT_TRUE(work[0].endsWith("_Set1.db.src"));
    EXPECT_EQ(Rows(templet + "/" + work[0], "SELECT sValue FROM System WHERE sKey='DataVer'"),
              QStringList{"200   "});
}

TEST_F(Failures, WorkCopyThatCannotBeDeletedAtAStepsEndKeepsBothWorkFiles) {
    Fail("remove", ".src", EBUSY);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.Last().startsWith(QStringLiteral("无法删除文件 “%1").arg(templet)));
    EXPECT_EQ(Hash(dataFile), original);
    const QStringList work = WorkFiles();
    ASSERT_EQ(work.size(), 2);
    EXPECT_TRUE(work[0].endsWith(".dest") && work[1].endsWith(".src"));
}

TEST_F(Failures, TemplateCopyThatCannotBeMovedKeepsTheFinishedStep) {
    Fail("rename", ".dest", EXDEV);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.Last().startsWith(QStringLiteral("无法移动文件。\r\n\r\n发生如下错误：")));
    EXPECT_EQ(Hash(dataFile), original);
    const QStringList work = WorkFiles();
    ASSERT_EQ(work.size(), 1);
    EXPECT_TRUE(work[0].endsWith(".dest"));
}

TEST_F(Failures, DataSetThatCannotBeReplacedKeepsTheOriginalAndDropsTheWorkCopy) {
    Fail("remove", "/Set1.db", EACCES);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.Last().startsWith(QStringLiteral("无法删除文件 “%1” 。").arg(dataFile)));
    EXPECT_TRUE(log.Last().contains(QStringLiteral("只读属性")));
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), original);
    EXPECT_TRUE(WorkFiles().isEmpty());
}

// What the run could never put in place is refused before anything is made: no backup, no
// work file, the file as it was.
TEST_F(Failures, DataSetTheRunCouldNotReplaceIsRefusedBeforeAnyWork) {
    const QString pipe = dataDir + "/Pipe.db";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        QString file;
        std::function<void()> make;
        bool readOnlyFolder;
        QString says;
    };
    const Case cases[] = {
        {dataFile, [&] { ::chmod(QFile::encodeName(dataFile).constData(), 0444); }, false,
         QStringLiteral("数据集文件 “%1” 是只读的，无法升级。").arg(dataFile)},
        {dataFile, [&] { Exec(dataFile, "PRAGMA journal_mode=WAL"); }, true,
         db::ReadOnlyFolderText(dataFile)},
        {pipe, [] {}, false, db::NotAFileText(pipe, S_IFIFO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        ::chmod(QFile::encodeName(dataFile).constData(), 0644);
        QFile::remove(dataFile);
        MakeVersion100();
        c.make();
        // A pipe is never read here: reading it would wait for a writer.
        const QByteArray before = Hash(dataFile);
        const QStringList folder = DataFolder();
        ExpectAtOnce([&] {
            // The folder of the data set takes no log, as one this user cannot write.
            std::optional<FaultyFiles> readOnlyFolder;
            if (c.readOnlyFolder)
                readOnlyFolder.emplace(QByteArrayLiteral("/Data/"), FaultyFiles::ReadOnlyFolder{});
            log.texts.clear();
            CUpGradeDlg_DD dlg;
            dlg.m_strDataFile = c.file;
            dlg.m_nDataVer = 100;
            dlg.OnInitDialog();
            dlg.OnButtonUpgrade();
            std::fprintf(stderr, "%s\n", log.texts.join(" | ").toUtf8().constData());
            return log.texts.size() == 1 && log.Last().startsWith(c.says) && !dlg.IsDone() &&
                   WorkFiles().isEmpty();
        });
        EXPECT_EQ(Hash(dataFile), before);
        EXPECT_EQ(DataFolder(), folder) << "no backup, no log";
    }
}

// A full disk is named as such, with the file it could not be written to, in both places the
// run writes the user's folder: the data were safe both times, and the message says so.
TEST_F(Failures, FullDiskWhileBackingUpSaysSoAndNamesTheBackup) {
    Fail("copy", ".bak", ENOSPC);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(
        log.texts,
        QStringList{
            QStringLiteral("备份文件失败。\r\n\r\n磁盘已满，无法写入文件 “%1”。").arg(backup)});
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(DataFolder(), QStringList{"Set1.db"});
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, CopyBackThatFailsLeavesTheOriginalInPlaceWithNothingToRestore) {
    Fail("copy", "/Set1.db", ENOSPC);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("复制临时文件失败。\r\n\r\n磁盘已满，无法写入"
                                                    "文件 “%1”。\r\n\r\n数据集文件 “%1” "
                                                    "保持原样，未被改动。")
                                         .arg(dataFile)});
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), original);
    EXPECT_EQ(DataFolder(), (QStringList{"Set1.db", "Set1.db.bak"}));
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, SecondRunAfterAFailureStartsAgainFromTheDataSetsVersion) {
    Fail("copy", "/Set1.db", ENOSPC);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    migrava::SetFileFaultForTests({});
    log.answer = platform::IDYES;
    dlg.OnButtonUpgrade();
    EXPECT_EQ(log.Last(), QStringLiteral("数据升级成功。"));
    EXPECT_EQ(dlg.m_nDataVer, 510);
    EXPECT_EQ(Rows(dataFile, "SELECT sValue FROM System WHERE sKey='DataVer'"),
              QStringList{"510   "});
}

// Faults that end the process: the message, exit code 1, and no work file left behind.
struct Fatal : Failures {
    void ExpectEnds(int version, const std::string& message) {
        GTEST_FLAG_SET(death_test_style, "fast");
        EXPECT_EXIT(
            {
                platform::SetMessagePresenter([](const platform::MessageRequest& r) {
                    std::fprintf(stderr, "[%s]\n", r.text.toUtf8().constData());
                    return platform::IDOK;
                });
                CUpGradeDlg_DD dlg;
                Prepare(dlg, version);
                dlg.OnButtonUpgrade();
            },
            testing::ExitedWithCode(1), message);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EQ(Hash(dataFile), original);
        EXPECT_EQ(Hash(backup), original);
        EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(", ").toStdString();
    }
};

TEST_F(Fatal, VersionMismatchEndsTheProcessAfterRemovingTheWorkFiles) {
    ExpectEnds(200, "\\[数据文件版本异常。\\]");
}

TEST_F(Fatal, VersionTextOfThreeCharactersIsAMismatch) {
    Exec(dataFile, "UPDATE System SET sValue = '100' WHERE sKey = 'DataVer'");
    original = Hash(dataFile);
    ExpectEnds(100, "\\[数据文件版本异常。\\]");
}

TEST_F(Fatal, MissingVersionRowEndsTheProcess) {
    Exec(dataFile, "DELETE FROM System WHERE sKey = 'DataVer'");
    original = Hash(dataFile);
    ExpectEnds(100, "\\[无法查找数据文件的版本号。\\]");
}

TEST_F(Fatal, DifferingColumnSetsEndTheProcessAfterRemovingTheWorkFiles) {
    Exec(templet + "/300.tem", "ALTER TABLE District ADD COLUMN sExtra TEXT");
    ExpectEnds(100, "\\[异常错误。\\]");
}

TEST_F(Fatal, ColumnNamesDifferingOnlyInCaseAreDifferentSets) {
    Exec(templet + "/200.tem", "ALTER TABLE Building RENAME COLUMN sRemark TO sremark");
    ExpectEnds(100, "\\[异常错误。\\]");
}

TEST_F(Fatal, DatabaseErrorShowsBothTextsAndRemovesTheWorkFiles) {
    Exec(templet + "/200.tem", "ALTER TABLE InOut DROP COLUMN nOutType");
    ExpectEnds(100, "\\[[^\n]+\n\n[^\n]*nOutType[^\n]*\\]");
}

TEST_F(Fatal, DataSetUnderAnotherPasswordIsRefusedAsTheDataLayerRefusesIt) {
    db::StampDataSetFile(dataFile, QStringLiteral("not the program's password"));
    original = Hash(dataFile);
    const db::ComError refused(db::DB_SEC_E_AUTH_FAILED);
    ExpectEnds(100, "\\[" + refused.ErrorMessage().toStdString() + "\n\n不是有效的密码。\\]");
}

// Damage in the data set is found in its work copy, but named as the data set the user knows,
// wherever the copy meets it: in a page the row count walks, or in a long value only the
// copy of the rows reads.
TEST_F(Fatal, DamagedDataSetIsNamedAsItselfNotAsItsWorkCopy) {
    struct Case {
        const char* what;
        const char* page; // the page of Person that is damaged, as dbstat finds it
        QByteArray bytes; // written at its start
    };
    const Case cases[] = {
        {"a page of the table", "SELECT pageno FROM dbstat WHERE name='Person' AND pagetype='leaf'",
         QByteArray(512, '\xee')},
        {"a page of a long value",
         "SELECT pageno FROM dbstat WHERE name='Person' AND pagetype='overflow'",
         QByteArray(4, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dataFile);
        QFile::remove(backup);
        MakeVersion100();
        Exec(dataFile, "UPDATE Person SET sRemark = printf('%.20000c', 'x') WHERE nID = 1");
        const QStringList pages = Rows(dataFile, c.page);
        const QStringList pageSize = Rows(dataFile, "PRAGMA page_size");
        ASSERT_FALSE(pages.isEmpty());
        QFile f(dataFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pages[0].toLongLong() - 1) * pageSize[0].toLongLong()));
        f.write(c.bytes);
        f.close();
        original = Hash(dataFile);
        ExpectEnds(100, "\\[[^\n]+\n\n数据库 '" + dataFile.toStdString() + "' 已损坏。\\]");
    }
}

TEST_F(Fatal, TemplateThatIsNoDataSetIsADatabaseError) {
    QFile f(templet + "/500.tem");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, 'x'));
    f.close();
    ExpectEnds(100, "\\[[^\n]+\n\n[^\n]+\\]");
}

} // namespace
