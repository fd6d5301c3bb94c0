#include "UpgradeFixture.h"

#include <QPushButton>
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
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("复制临时文件失败。")});
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), original);
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, MissingTemplateStopsTheChainWithTheWorkCopyAtTheLastVersion) {
    QFile::remove(templet + "/300.tem");
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("复制临时文件失败。")});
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
    ASSERT_EQ(::chmod(QFile::encodeName(dataFile).constData(), 0444), 0);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.Last().startsWith(QStringLiteral("无法删除文件 “%1” 。").arg(dataFile)));
    EXPECT_TRUE(log.Last().contains(QStringLiteral("只读属性")));
    EXPECT_EQ(Hash(dataFile), original);
    EXPECT_EQ(Hash(backup), original);
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(Failures, CopyBackThatFailsLeavesTheOriginalInPlaceWithNothingToRestore) {
    Fail("copy", "/Set1.db", ENOSPC);
    CUpGradeDlg_DD dlg;
    Run(dlg);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("复制临时文件失败。")});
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

TEST_F(Fatal, TemplateThatIsNoDataSetIsADatabaseError) {
    QFile f(templet + "/500.tem");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, 'x'));
    f.close();
    ExpectEnds(100, "\\[[^\n]+\n\n[^\n]+\\]");
}

} // namespace
