#include "UpgradeFixture.h"
#include "platform/db/WriteLock.h"
#include "platform/testing/HolderProcess.h"

#include <QFileInfo>

namespace {

// The upgrade while another program has the data set open, in each journal mode the file can
// be in: it refuses and changes nothing while the file is held, succeeds once it is free, loses
// no row the other program committed, and the file is sound every time.
struct Locking : UpgradeFixture, testing::WithParamInterface<const char*> {
    int oldTimeout = 0;
    QByteArray original;

    void SetUp() override {
        UpgradeFixture::SetUp();
        oldTimeout = db::BusyTimeoutMs();
        db::SetBusyTimeoutMs(300);
        MakeVersion100(20, 40);
        Exec(dataFile, QStringLiteral("PRAGMA journal_mode=%1").arg(GetParam()));
        original = Hash(dataFile);
    }
    void TearDown() override {
        db::SetBusyTimeoutMs(oldTimeout);
        UpgradeFixture::TearDown();
    }
    bool Upgrade() {
        log.texts.clear();
        log.answer = platform::IDYES;
        CUpGradeDlg_DD dlg;
        Prepare(dlg, 100);
        dlg.OnButtonUpgrade();
        return dlg.IsDone() && dlg.m_nDataVer == 510;
    }
    void ExpectRefusedUnchanged() {
        ASSERT_EQ(log.texts.size(), 1) << log.texts.join(" | ").toStdString();
        EXPECT_TRUE(log.Last().contains(QStringLiteral("正被其他程序使用")))
            << log.Last().toStdString();
        EXPECT_TRUE(log.Last().contains(dataFile));
        EXPECT_EQ(Hash(dataFile), original);
        EXPECT_FALSE(QFile::exists(backup)) << "nothing is made while the file is in use";
        EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(", ").toStdString();
    }
    void ExpectSoundUpgradeWith(const QStringList& departments) {
        EXPECT_EQ(Rows(dataFile, "PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(Rows(dataFile, "SELECT sValue FROM System WHERE sKey='DataVer'"),
                  QStringList{"510   "});
        for (const QString& name : departments)
            EXPECT_EQ(Rows(dataFile, QStringLiteral("SELECT COUNT(*) FROM Department WHERE "
                                                    "sName='%1'")
                                         .arg(name)),
                      QStringList{"1"})
                << name.toStdString() << " was lost";
        EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(", ").toStdString();
    }
};

TEST_P(Locking, WriterThatKeepsTheFileOpenIsWaitedForAndItsRowsKept) {
    HolderProcess other(dataFile);
    const bool wal = QByteArray(GetParam()) == "wal";
    // In the log a connection holds the file for as long as it is open; in rollback mode only
    // while its transaction runs.
    ASSERT_EQ(other.Run("PRAGMA wal_autocheckpoint=0"), "0");
    if (!wal) {
        ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), "ok");
    }
    ASSERT_EQ(other.Run("INSERT INTO Department(sName) VALUES('committed')"), "ok");

    EXPECT_FALSE(Upgrade());
    ExpectRefusedUnchanged();

    if (wal) {
        other.Close();
    } else {
        ASSERT_EQ(other.Run("COMMIT"), "ok");
    }
    ASSERT_TRUE(Upgrade()) << log.texts.join(" | ").toStdString();
    EXPECT_EQ(log.Last(), QStringLiteral("数据升级成功。"));
    ExpectSoundUpgradeWith({"committed"});

    if (!wal) {
        // The other program stayed connected: it now sees the upgraded file, and what it
        // writes goes into it.
        EXPECT_EQ(other.Run("SELECT sValue FROM System WHERE sKey='DataVer'"), "510");
        EXPECT_EQ(other.Run("INSERT INTO Department(sName) VALUES('after')"), "ok");
        EXPECT_EQ(other.Run("PRAGMA integrity_check"), "ok");
        other.Close();
        ExpectSoundUpgradeWith({"committed", "after"});
    }
}

TEST_P(Locking, WriterKilledWithItsWorkInTheLogOrJournalLosesNothing) {
    {
        HolderProcess other(dataFile);
        ASSERT_EQ(other.Run("PRAGMA wal_autocheckpoint=0"), "0");
        ASSERT_EQ(other.Run("INSERT INTO Department(sName) VALUES('committed')"), "ok");
        ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), "ok");
        ASSERT_EQ(other.Run("INSERT INTO Department(sName) VALUES('never committed')"), "ok");
        other.Kill();
    }
    ASSERT_TRUE(Upgrade()) << log.texts.join(" | ").toStdString();
    EXPECT_EQ(DataFolder(), (QStringList{"Set1.db", "Set1.db.bak"}))
        << "no log, journal or shared memory of the old content stays beside the file";
    ExpectSoundUpgradeWith({"committed"});
    EXPECT_EQ(Rows(dataFile, "SELECT COUNT(*) FROM Department WHERE sName='never committed'"),
              QStringList{"0"});
    EXPECT_EQ(Rows(backup, "SELECT COUNT(*) FROM Department WHERE sName='committed'"),
              QStringList{"1"})
        << "the backup holds what was committed too";
}

INSTANTIATE_TEST_SUITE_P(JournalModes, Locking, testing::Values("wal", "delete"));

// The file the upgrade replaces is the one a link names; the link stays a link.
TEST_F(UpgradeFixture, DataSetReachedThroughALinkIsUpgradedInItsOwnPlace) {
    MakeVersion100(5, 5);
    const QString real = root.filePath("Real.db");
    ASSERT_TRUE(QFile::rename(dataFile, real));
    ASSERT_TRUE(QFile::link(real, dataFile));
    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    dlg.OnButtonUpgrade();
    EXPECT_EQ(log.Last(), QStringLiteral("数据升级成功。"));
    EXPECT_TRUE(QFileInfo(dataFile).isSymLink());
    EXPECT_EQ(QFileInfo(dataFile).symLinkTarget(), real);
    EXPECT_EQ(Rows(real, "SELECT sValue FROM System WHERE sKey='DataVer'"), QStringList{"510   "});
}

} // namespace
