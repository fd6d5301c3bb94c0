/*
 * Checks how upgrade runs that share the template folder tell their work files apart. The first
 * test plants leftovers, holds a lock on one run file, performs a real upgrade and compares what
 * remains in the folder. The second claims two stems for the same start time, then cleans up and
 * releases them.
 */
#include "upgrade/WorkFiles.h"
#include "UpgradeFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct WorkFiles : UpgradeFixture {
    void Touch(const QString& name) {
        QFile f(templet + "/" + name);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("work");
    }
};

TEST_F(WorkFiles, RunRemovesTheWorkFilesOfDeadRunsAndKeepsThoseOfALiveOne) {
    // The Other.db.src entry has no .run file beside it, so a missing claim counts as dead, just
    // like an unlocked one.
    const QStringList dead = {"20260101010101_Set1.db.src",
                              "20260101010101_Set1.db.dest",
                              "20260101010101_Set1.db.dest.part-a1B2c3",
                              "20260101010101_Set1.db.src-wal",
                              "20260101010101_Set1.db.run",
                              "20260101010102_Other.db.src",
                              "20260101010103_Set1.db.run-Xy12Zq"};
    const QStringList live = {"20260101010104_Set1.db.src", "20260101010104_Set1.db.run"};
    // None of these begins with a full 14-digit stamp, so clean-up must leave them.
    const QStringList unrelated = {"notes.txt", "Set1.db.src", "2026_Set1.db.dest"};
    for (const QStringList& names : {dead, live, unrelated})
        for (const QString& name : names)
            Touch(name);
    // The live run is another open file of this process: its lock counts like any other.
    const int liveClaim =
        ::open(QFile::encodeName(templet + "/20260101010104_Set1.db.run").constData(), O_RDONLY);
    ASSERT_GE(liveClaim, 0);
    ASSERT_EQ(::flock(liveClaim, LOCK_EX | LOCK_NB), 0);

    MakeVersion100(5, 5);
    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    dlg.OnButtonUpgrade();
    ::close(liveClaim);

    EXPECT_EQ(log.Last(), QStringLiteral("数据升级成功。"));
    QStringList expected = live + unrelated;
    expected.sort();
    // The upgrade's own work files must be gone too. The qualifier is needed because the test
    // struct's name hides the fixture's method.
    EXPECT_EQ(UpgradeFixture::WorkFiles(), expected);
}

TEST_F(WorkFiles, RunsStartedInTheSameSecondNeverShareAStem) {
    const QDateTime start(QDate(2013, 12, 16), QTime(11, 35, 35));
    migrava::WorkFileClaim first, second;
    const QString a = first.Claim(templet + "/", "set1.mdb", start);
    const QString b = second.Claim(templet + "/", "set1.mdb", start);
    EXPECT_EQ(a, "20131216113535_set1.mdb");
    // 11:35:35 is taken, so the second claim moves on one second to 11:35:36.
    EXPECT_EQ(b, "20131216113536_set1.mdb");
    // A later run's clean-up leaves both alone while they live.
    migrava::RemoveDeadWorkFiles(templet + "/");
    EXPECT_EQ(UpgradeFixture::WorkFiles(),
              (QStringList{"20131216113535_set1.mdb.run", "20131216113536_set1.mdb.run"}));
    first.Release();
    second.Release();
    EXPECT_TRUE(UpgradeFixture::WorkFiles().isEmpty());
}

} // namespace
