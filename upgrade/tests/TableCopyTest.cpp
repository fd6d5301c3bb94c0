/*
 * Checks how CopyTable moves one table between two data sets, and when it refuses. Each case
 * shapes a table T in both files through Exec, then calls Open to connect and attach them, and
 * Copy to run the plan in a transaction. The results are read back from the files by path. The
 * positions collected on the way show how often progress was reported.
 */
#include "upgrade/TableCopy.h"
#include "UpgradeFixture.h"

namespace {

// Two data sets, the source attached to the destination's connection as in a version step,
// with tables of a shape each case chooses.
struct TableCopy : UpgradeFixture {
    QString from, to;
    db::ConnectionPtr src = db::CreateConnection(), dest = db::CreateConnection();
    db::RecordsetPtr srcRs = db::CreateRecordset(), destRs = db::CreateRecordset();
    std::vector<int> positions;

    void SetUp() override {
        UpgradeFixture::SetUp();
        from = root.filePath("from.db");
        to = root.filePath("to.db");
        // Any guarded data set will do: the cases add tables of their own.
        ASSERT_TRUE(QFile::copy(templet + "/510.tem", from));
        ASSERT_TRUE(QFile::copy(templet + "/510.tem", to));
    }
    // The connections let go of the files before the base fixture tears down.
    void TearDown() override {
        src->Close();
        dest->Close();
        UpgradeFixture::TearDown();
    }
    // Called once the tables are in place. The source is opened on its own connection and also
    // attached to the destination's, because CopyTable is given both connections.
    void Open() {
        migrava::OpenDataSet(src, from);
        migrava::OpenDataSet(dest, to);
        migrava::AttachWorkCopy(dest, from);
    }
    // If CopyTable throws, the commit is skipped and the transaction stays open; the caller then
    // has to roll back.
    void Copy(const migrava::TableCopyPlan& plan, long long total) {
        migrava::StepProgress progress(0, 99, [this](int p) { positions.push_back(p); });
        progress.SetTotal(total);
        dest->BeginTrans();
        migrava::CopyTable(src, dest, srcRs, destRs, plan, progress);
        dest->CommitTrans();
    }
    // Sets just the table and its order; the rest of the plan keeps its defaults.
    static migrava::TableCopyPlan Plan(const char* table, const char* orderBy) {
        migrava::TableCopyPlan plan;
        plan.table = table;
        plan.orderBy = orderBy;
        return plan;
    }
};

TEST_F(TableCopy, SameColumnsInAnotherOrderAreCopiedByName) {
    Exec(from, "CREATE TABLE T (nID INTEGER PRIMARY KEY, sName TEXT, nAge INTEGER)");
    Exec(from, "INSERT INTO T VALUES (1, 'a', 30), (2, NULL, 40)");
    // nID and nAge have changed places, so a copy by position would turn the first row into
    // 30|a|1.
    Exec(to, "CREATE TABLE T (nAge INTEGER, sName TEXT, nID INTEGER PRIMARY KEY)");
    Open();
    Copy(Plan("T", "nID"), 2);
    EXPECT_EQ(Rows(to, "SELECT nID, sName, nAge FROM T ORDER BY nID"),
              (QStringList{"1|a|30", "2|<null>|40"}));
}

TEST_F(TableCopy, QueryWithoutRowsAddsNothingAndLeavesTheBarAlone) {
    Exec(from, "CREATE TABLE T (nID INTEGER PRIMARY KEY, sName TEXT)");
    Exec(to, "CREATE TABLE T (nID INTEGER PRIMARY KEY, sName TEXT)");
    Open();
    Copy(Plan("T", "nID"), 0);
    EXPECT_EQ(Rows(to, "SELECT COUNT(*) FROM T"), QStringList{"0"});
    EXPECT_TRUE(positions.empty());
}

TEST_F(TableCopy, LargeTableInKeyRangesArrivesWholeInKeyOrderWithEveryTenthRowReported) {
    // Keys with gaps and one far away: ranges of keys must neither lose nor repeat a row.
    const char* shape = "CREATE TABLE T (nID INTEGER PRIMARY KEY, sName TEXT, bPic BLOB)";
    Exec(from, shape);
    Exec(to, shape);
    // Keys are multiples of 3 up to 36000, with every seventh number left out: 12000 - 1714 =
    // 10286 rows, and the far key below makes 10287.
    Exec(from, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
               "INSERT INTO T SELECT i * 3, 'r' || i, x'00ff' FROM n WHERE i % 7 <> 0");
    Exec(from, "INSERT INTO T VALUES (2147483000, 'far', NULL)");
    const QString count = Rows(from, "SELECT COUNT(*) FROM T").value(0);
    Open();
    Copy(Plan("T", "nID"), count.toLongLong());
    EXPECT_EQ(Rows(to, "SELECT COUNT(*), SUM(nID), MIN(nID), MAX(nID) FROM T"),
              Rows(from, "SELECT COUNT(*), SUM(nID), MIN(nID), MAX(nID) FROM T"));
    // The far row is the one without a picture, hence one less than the total.
    EXPECT_EQ(Rows(to, "SELECT COUNT(*) FROM T WHERE bPic = x'00ff'"),
              QStringList{QString::number(count.toLongLong() - 1)});
    // An INTEGER PRIMARY KEY is the rowid itself, so this compares the complete lists of keys and
    // not just their sums.
    EXPECT_EQ(Rows(to, "SELECT rowid FROM T ORDER BY rowid"),
              Rows(from, "SELECT nID FROM T ORDER BY nID"));
    // 10287 rows give 1028 reports. The last one comes at row 10280, where 100 * 10280 / 10287 is
    // cut to 99.
    EXPECT_EQ(positions.size(), size_t(count.toLongLong() / 10));
    EXPECT_EQ(positions.back(), 100 * (count.toLongLong() / 10 * 10) / count.toLongLong());
}

TEST_F(TableCopy, KeyThatIsNoRowNumberIsCopiedInOneStatementKeepingDuplicates) {
    // nID declared without being the row number: it may repeat, so it cannot cut ranges.
    const char* shape = "CREATE TABLE T (nID INT, sName TEXT)";
    Exec(from, shape);
    Exec(to, shape);
    Exec(from, "INSERT INTO T VALUES (2, 'b'), (1, 'a'), (2, 'c'), (NULL, 'n')");
    Open();
    Copy(Plan("T", "nID"), 4);
    // The destination's rowid records the order of insertion, while the source is read in key
    // order: NULL first, then 1, then the two rows with 2.
    EXPECT_EQ(Rows(to, "SELECT nID, sName FROM T ORDER BY rowid"),
              Rows(from, "SELECT nID, sName FROM T ORDER BY nID"));
    EXPECT_EQ(Rows(to, "SELECT COUNT(*) FROM T"), QStringList{"4"});
}

TEST_F(TableCopy, DifferingColumnSetsAreRefusedBeforeAnyRowMoves) {
    struct Case {
        const char* name;
        const char* destShape;
    };
    // SQLite itself treats sName and sname as the same column, so the third case shows that the
    // comparison of names is stricter than the database.
    const Case cases[] = {
        {"one column more", "CREATE TABLE T (nID INTEGER PRIMARY KEY, sName TEXT, sMore TEXT)"},
        {"one column fewer", "CREATE TABLE T (nID INTEGER PRIMARY KEY)"},
        {"a name differing in case", "CREATE TABLE T (nID INTEGER PRIMARY KEY, sname TEXT)"},
    };
    Exec(from, "CREATE TABLE T (nID INTEGER PRIMARY KEY, sName TEXT)");
    Exec(from, "INSERT INTO T VALUES (1, 'a')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round finds no T yet, later ones find that of the round before.
        Exec(to, "DROP TABLE IF EXISTS T");
        Exec(to, c.destShape);
        Open();
        EXPECT_THROW(Copy(Plan("T", "nID"), 1), migrava::ColumnSetMismatch);
        // The exception skipped the commit in Copy, so the transaction is ended here before the
        // table is read through another connection.
        dest->RollbackTrans();
        EXPECT_EQ(Rows(to, "SELECT COUNT(*) FROM T"), QStringList{"0"});
        // Both connections are closed so that the next round can replace T and call Open again.
        src->Close();
        dest->Close();
    }
}

} // namespace
