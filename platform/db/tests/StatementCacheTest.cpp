// A connection keeps its prepared statements for the next use of the same text: what it reads
// and writes must be what a statement prepared afresh would read and write.
#include "DataSetFixture.h"

#include "platform/db/ConnectionImpl.h"

#include <QStringList>
#include <functional>
#include <sqlite3.h>

namespace {

const QString kScratch = QStringLiteral("SELECT * FROM Scratch");

class StatementCacheTest : public DataSetTest {
protected:
    void SetUp() override {
        DataSetTest::SetUp();
        MakeScratch();
    }

    void MakeScratch() {
        conn_->Execute(QStringLiteral("DROP TABLE IF EXISTS Scratch"));
        conn_->Execute(QStringLiteral("CREATE TABLE Scratch (nID INTEGER PRIMARY KEY "
                                      "AUTOINCREMENT, sName TEXT(10) COLLATE NOCASE)"));
        conn_->Execute(QStringLiteral("INSERT INTO Scratch (sName) VALUES ('a'), ('b')"));
    }

    // Opens the text often enough that its statement, columns and table are cached.
    void Warm(const QString& sql) {
        for (int i = 0; i < 3; ++i) {
            db::RecordsetPtr rs = db::CreateRecordset();
            rs->Open(sql, conn_, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
            rs->Close();
        }
    }

    static QStringList Names(const db::RecordsetPtr& rs) {
        QStringList names;
        db::FieldsPtr fields = rs->GetFields();
        for (long i = 0; i < fields->GetCount(); ++i)
            names << fields->GetItem(i)->GetName();
        return names;
    }

    static QStringList Column(const db::RecordsetPtr& rs, const char* name) {
        QStringList values;
        while (!rs->adoEOF) {
            values << rs->GetCollect(name).ToString();
            rs->MoveNext();
        }
        return values;
    }

    void Exec(sqlite3* db, const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }
};

} // namespace

// The table a cached statement reads is altered, or dropped and made again with other
// columns: by this connection, behind its back on its own handle, inside a transaction that is
// rolled back, and by another connection. The next open names, types and writes the columns as
// the table has them now.
TEST_F(StatementCacheTest, ATableChangedAfterItsStatementWasKeptIsReadAsItIsNow) {
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList columns;
    };
    const char* const remake = "DROP TABLE Scratch; CREATE TABLE Scratch (sCode TEXT(3) COLLATE "
                               "NOCASE, nOther INTEGER, nID INTEGER PRIMARY KEY AUTOINCREMENT); "
                               "INSERT INTO Scratch (sCode, nOther) VALUES ('x', 7)";
    const QStringList remade = {QStringLiteral("sCode"), QStringLiteral("nOther"),
                                QStringLiteral("nID")};
    const Case cases[] = {
        {"altered through the connection",
         [this]() {
             conn_->Execute(QStringLiteral("ALTER TABLE Scratch ADD COLUMN nExtra INTEGER"));
         },
         {QStringLiteral("nID"), QStringLiteral("sName"), QStringLiteral("nExtra")}},
        {"remade through the connection",
         [&]() {
             for (const QString& sql : QString::fromLatin1(remake).split(u';'))
                 conn_->Execute(sql.trimmed());
         },
         remade},
        {"remade on the connection's own handle", [&]() { Exec(conn_->Handle(), remake); }, remade},
        {"remade by another connection",
         [&]() {
             db::ConnectionPtr other = OpenConnection(path_);
             Exec(other->Handle(), remake);
             other->Close();
         },
         remade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeScratch();
        Warm(kScratch);
        c.change();
        db::RecordsetPtr rs = Query(kScratch);
        EXPECT_EQ(Names(rs), c.columns);
        rs->Close();
        // Writing through a recordset uses the table's key and sizes as they are now.
        db::RecordsetPtr add = db::CreateRecordset();
        add->Open(QStringLiteral("SELECT * FROM Scratch WHERE 1=0"), conn_, db::adOpenStatic,
                  db::adLockOptimistic, db::adCmdText);
        add->AddNew();
        add->PutCollect(c.columns.size() == 3 && c.columns[0] == QStringLiteral("sCode") ? "sCode"
                                                                                         : "sName",
                        db::Variant(QStringLiteral("new")));
        add->Update();
        EXPECT_GT(add->GetCollect("nID").ToInt32(), 0);
        add->Close();
        EXPECT_EQ(Count(kScratch), c.columns[0] == QStringLiteral("sCode") ? 2 : 3);
    }
}

TEST_F(StatementCacheTest, AChangeOfTheSchemaRolledBackIsUndoneForTheCacheToo) {
    Warm(kScratch);
    conn_->BeginTrans();
    conn_->Execute(QStringLiteral("ALTER TABLE Scratch ADD COLUMN nExtra INTEGER"));
    Warm(kScratch);
    EXPECT_EQ(Names(Query(kScratch)).size(), 3);
    conn_->RollbackTrans();
    EXPECT_EQ(Names(Query(kScratch)),
              QStringList({QStringLiteral("nID"), QStringLiteral("sName")}));

    // The same inside a savepoint of an outer transaction.
    conn_->BeginTrans();
    conn_->BeginTrans();
    conn_->Execute(QStringLiteral("DROP TABLE Scratch"));
    conn_->RollbackTrans();
    EXPECT_EQ(Column(Query(kScratch), "sName"),
              QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    conn_->CommitTrans();
}

// One text in use more than once at the same time: each use reads its own rows from its own
// position, whether the other use is a recordset still being read, one opened and closed
// meanwhile, or a statement run through Execute.
TEST_F(StatementCacheTest, ATextInUseTwiceAtOnceReadsItsRowsForEachUse) {
    const QString sql = QStringLiteral("SELECT sCode FROM Person ORDER BY sCode");
    const QStringList all = {QStringLiteral("P001"), QStringLiteral("P002"), QStringLiteral("P003"),
                             QStringLiteral("P004")};
    const std::function<void()> meanwhile[] = {
        [&]() { EXPECT_EQ(Column(Query(sql), "sCode"), all); },
        [&]() {
            db::RecordsetPtr other = Query(sql);
            EXPECT_EQ(other->GetCollect("sCode").ToString(), QStringLiteral("P001"));
            other->Close();
        },
        [&]() { EXPECT_EQ(conn_->Execute(sql), -1); },
    };
    Warm(sql);
    for (const auto& use : meanwhile) {
        db::RecordsetPtr first = Query(sql);
        first->MoveNext();
        db::RecordsetPtr second = Query(sql); // open at the same time as first
        use();
        EXPECT_EQ(Column(first, "sCode"), all.mid(1));
        EXPECT_EQ(Column(second, "sCode"), all);
    }
}

// A statement taken again starts from its first row, in a read of its own: a recordset closed
// half read leaves no position and no old snapshot behind.
TEST_F(StatementCacheTest, AStatementTakenAgainReadsAfreshWhatOthersWroteMeanwhile) {
    Warm(kScratch);
    db::RecordsetPtr half = Query(kScratch);
    EXPECT_EQ(half->GetCollect("sName").ToString(), QStringLiteral("a"));
    half->Close();
    db::ConnectionPtr other = OpenConnection(path_);
    other->Execute(QStringLiteral("INSERT INTO Scratch (sName) VALUES ('c')"));
    EXPECT_EQ(Column(Query(kScratch), "sName"),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    other->Close();
}

// Values bound for one use never reach the next one of the same text.
TEST_F(StatementCacheTest, BindingsOfOneUseDoNotLeakIntoTheNext) {
    const db::Connection::Impl& impl = conn_->GetImpl();
    for (int i = 0; i < 6; ++i) {
        const db::SqliteStatement stmt = impl.PrepareNative("SELECT ?1 IS NULL");
        const bool bound = i % 2 == 0;
        if (bound)
            sqlite3_bind_int(stmt.get(), 1, 5);
        ASSERT_EQ(sqlite3_step(stmt.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt.get(), 0), bound ? 0 : 1) << "use " << i;
    }
    // Rows written one after another with the same statement each keep their own values,
    // also a NULL after a value.
    for (const QVariant& name :
         {QVariant(QStringLiteral("x")), QVariant(), QVariant(QStringLiteral("y"))}) {
        db::RecordsetPtr add = db::CreateRecordset();
        add->Open(QStringLiteral("SELECT * FROM Scratch WHERE 1=0"), conn_, db::adOpenStatic,
                  db::adLockOptimistic, db::adCmdText);
        add->AddNew();
        add->PutCollect("sName",
                        name.isNull() ? db::Variant::Null() : db::Variant(name.toString()));
        add->Update();
        EXPECT_EQ(add->GetCollect("sName").IsNull(), name.isNull());
        add->Close();
    }
    EXPECT_EQ(Column(Query(QStringLiteral("SELECT IIF(sName IS NULL, '-', sName) AS s FROM "
                                          "Scratch ORDER BY nID")),
                     "s"),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x"),
                           QStringLiteral("-"), QStringLiteral("y")}));
}

// After Close and Open on another file, the same text reads the other file's table, whose
// columns differ; a recordset of the first file keeps its rows.
TEST_F(StatementCacheTest, AConnectionOpenedOnAnotherFileKeepsNothingOfTheFirst) {
    Warm(kScratch);
    db::RecordsetPtr before = Query(kScratch);
    const QString otherPath = MakeDataSet(QStringLiteral("other.mdb"));
    {
        db::ConnectionPtr maker = OpenConnection(otherPath);
        maker->Execute(QStringLiteral("CREATE TABLE Scratch (sWhat TEXT(5) COLLATE NOCASE)"));
        maker->Execute(QStringLiteral("INSERT INTO Scratch (sWhat) VALUES ('z')"));
        maker->Close();
    }
    conn_->Close();
    conn_->Open(ConnectionString(otherPath, db::DatabasePassword()));
    db::RecordsetPtr after = Query(kScratch);
    EXPECT_EQ(Names(after), QStringList({QStringLiteral("sWhat")}));
    EXPECT_EQ(Column(after, "sWhat"), QStringList({QStringLiteral("z")}));
    EXPECT_EQ(Column(before, "sName"), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

// Many texts: the cache stays within its size and every text still reads its own rows.
TEST_F(StatementCacheTest, ManyTextsStayWithinTheCacheAndReadTheirOwnRows) {
    const int texts = db::StatementCache::kCapacity * 2;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < texts; ++i) {
            db::RecordsetPtr rs = Query(QStringLiteral("SELECT %1 AS n, sName FROM Scratch "
                                                       "WHERE nID=1")
                                            .arg(i));
            ASSERT_EQ(rs->GetCollect("n").ToInt32(), i);
            EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("a"));
        }
    EXPECT_LE(conn_->GetImpl().statements.Size(), db::StatementCache::kCapacity);
    EXPECT_GT(conn_->GetImpl().statements.Size(), 0);
}

// A statement that failed (a key taken twice) is used again as if it were new.
TEST_F(StatementCacheTest, AStatementThatFailedIsUsableAgain) {
    for (int i = 0; i < 3; ++i) {
        const QString sql = QStringLiteral("INSERT INTO Scratch (nID, sName) VALUES (%1, 'k')")
                                .arg(i == 1 ? 1 : 100 + i);
        if (i == 1)
            EXPECT_THROW(conn_->Execute(sql), db::ComError);
        else
            EXPECT_EQ(conn_->Execute(sql), 1);
    }
    const QString same = QStringLiteral("INSERT INTO Scratch (nID, sName) VALUES (1, 'k')");
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(conn_->Execute(same), db::ComError);
    conn_->Execute(QStringLiteral("DELETE FROM Scratch WHERE nID=1"));
    EXPECT_EQ(conn_->Execute(same), 1);
    EXPECT_EQ(Count(kScratch), 4);
}

// A table of the fixture's server catalog made for one test (id, texts sname and snote), and a
// recordset on it to add rows through.
class ServerWritesTest : public DataSetTest {
protected:
    void SetUp() override {
        DataSetTest::SetUp();
        const QString server = ServerConnectionString();
        if (server.isEmpty())
            GTEST_SKIP() << "no test server";
        conn_ = db::CreateConnection();
        conn_->Open(server);
        conn_->Execute(QStringLiteral("DROP TABLE IF EXISTS scratchw"));
        conn_->Execute(QStringLiteral("CREATE TABLE scratchw (nid INTEGER GENERATED BY DEFAULT AS "
                                      "IDENTITY PRIMARY KEY, sname TEXT, snote TEXT)"));
        rs_ = db::CreateRecordset();
        rs_->Open(QStringLiteral("SELECT * FROM scratchw"), conn_, db::adOpenStatic,
                  db::adLockOptimistic, db::adCmdText);
    }
    void TearDown() override {
        if (rs_)
            rs_->Close();
        if (conn_ && conn_->GetState() == db::adStateOpen)
            conn_->Execute(QStringLiteral("DROP TABLE IF EXISTS scratchw"));
    }
    void Add(const QString& name, const QString& note = QString()) {
        rs_->AddNew();
        rs_->PutCollect("sname", db::Variant(name));
        if (!note.isEmpty())
            rs_->PutCollect("snote", db::Variant(note));
        rs_->Update();
    }

    db::RecordsetPtr rs_;
};

// A server session prepares the writes of a recordset that recur; a table altered after that
// is written as it is now, inside a transaction and outside one.
TEST_F(ServerWritesTest, WritesPreparedBeforeTheirTableChangedStillRun) {
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside one");
        if (inTransaction)
            conn_->BeginTrans();
        for (int i = 0; i < 3; ++i)
            Add(QStringLiteral("a%1").arg(i));
        conn_->Execute(inTransaction
                           ? QStringLiteral("ALTER TABLE scratchw ALTER COLUMN sname TYPE TEXT")
                           : QStringLiteral("ALTER TABLE scratchw ALTER COLUMN sname TYPE "
                                            "VARCHAR(20)"));
        EXPECT_NO_THROW(Add(QStringLiteral("b")));
        EXPECT_EQ(rs_->GetCollect("sname").ToString(), QStringLiteral("b"));
        if (inTransaction)
            conn_->CommitTrans();
    }
    EXPECT_EQ(conn_->Execute(QStringLiteral("DELETE FROM scratchw")), 8);
}

// A recurring write the server cannot prepare any more (its column is gone) fails as the text
// would, and leaves the transaction it stands in usable.
TEST_F(ServerWritesTest, AWriteThatCannotBePreparedLeavesTheTransactionUsable) {
    conn_->BeginTrans();
    Add(QStringLiteral("a"), QStringLiteral("b"));
    conn_->Execute(QStringLiteral("ALTER TABLE scratchw DROP COLUMN snote"));
    EXPECT_THROW(Add(QStringLiteral("a"), QStringLiteral("b")), db::ComError); // its second use
    rs_->CancelUpdate();
    EXPECT_THROW(Add(QStringLiteral("a"), QStringLiteral("b")), db::ComError);
    rs_->CancelUpdate();
    EXPECT_EQ(conn_->Execute(QStringLiteral("INSERT INTO scratchw (sname) VALUES ('c')")), 1);
    conn_->CommitTrans();
    EXPECT_EQ(conn_->Execute(QStringLiteral("DELETE FROM scratchw")), 2);
}
