// Transactions of the table objects, the date literal, and errors of the data set.
#include "TableFixture.h"

#include "outside/database/DistrictTable.h"
#include "outside/database/InOutTable.h"
#include "outside/database/LevyxBillTable.h"
#include "outside/database/PersonTable.h"
#include "outside/database/RoomTable.h"
#include "platform/WallClock.h"
#include "platform/db/ServerAdmin.h"
#include "platform/testing/ScopedTimeZone.h"

#include <sqlite3.h>

TEST_F(TableTest, RefusalInsideTheCallersTransactionUndoesOnlyThatWrite) {
    CRoomTable rooms(conn_);
    rooms.EnableCtnTrans(0);
    rooms.AttachErrorCtrlID(4, 22210);
    conn_->BeginTrans();
    long id = -1;
    ASSERT_EQ(rooms.Add(id, QStringLiteral("B201"), QString(), 2, 2, 0, QString()), 1);
    EXPECT_EQ(rooms.Add(id, QStringLiteral("B202"), QString(), 2, 120, 0, QString()), 0);
    EXPECT_EQ(rooms.GetErrorCtrlID(), 22210);
    EXPECT_EQ(conn_->TransactionLevel(), 1);
    conn_->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Room WHERE sCode LIKE 'B2%'")), 1);
    // A later success clears the refusal.
    ASSERT_EQ(rooms.Add(id, QStringLiteral("B203"), QString(), 2, 2, 0, QString()), 1);
    EXPECT_TRUE(rooms.GetError().isEmpty());
    EXPECT_EQ(rooms.GetErrorCtrlID(), 0);
}

TEST_F(TableTest, LockTableHoldsOnlyInsideTheCallersTransaction) {
    CDistrictTable table(conn_);
    EXPECT_EQ(table.LockTable("District"), 0);
    conn_->BeginTrans();
    EXPECT_EQ(table.LockTable("District"), 1);
    conn_->RollbackTrans();
}

TEST_F(TableTest, DateLiteralIsTakenByTheDataLayer) {
    EXPECT_EQ(CBaseTable::GetDateTimeSQLStr(QStringLiteral("2006-02-01")),
              QStringLiteral("#2006-02-01#"));
    EXPECT_EQ(CBaseTable::GetDateTimeSQLStr(QStringLiteral("2006-13-01")), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE dtIn >= ") +
                    CBaseTable::GetDateTimeSQLStr(QStringLiteral("2006-01-10"))),
              2);
}

// A caller's date made in local time inside a daylight-saving gap is invalid to Qt, but it reads
// a day and a time the data set keeps like any other: Berlin skips 02:30 on 31 March 2024,
// Santiago midnight on 8 September 2024.
TEST_F(TableTest, DatesMadeInLocalTimeInsideADaylightSavingGapAreStoredAsTheyRead) {
    struct Case {
        const char* zone;
        const char* name;
        QDateTime reading; // as wall-clock values are kept
        std::function<int(const QDateTime&)> write;
        std::function<QString()> stored;
    };
    long stay = -1, bill = -1;
    const Case cases[] = {
        {"Europe/Berlin", "payment", platform::WallClock(QDate(2024, 3, 31), QTime(2, 30)),
         [&](const QDateTime& at) { return CLevyxBillTable(conn_).Add(bill, at, 1, 1, QString()); },
         [&] {
             return Value(QStringLiteral("SELECT dtBill FROM LevyxBill WHERE nID=%1").arg(bill));
         }},
        {"America/Santiago", "move-in", platform::WallClock(QDate(2024, 9, 8)),
         [&](const QDateTime& at) {
             return CInOutTable(conn_).AddIn(stay, at, 4, 4, 0, 1, QString());
         },
         [&] { return Value(QStringLiteral("SELECT dtIn FROM InOut WHERE nID=%1").arg(stay)); }},
        {"America/Santiago", "leaving", platform::WallClock(QDate(2024, 9, 8)),
         [&](const QDateTime& at) { return CPersonTable(conn_).CancelLation(2, at, QString()); },
         [&] { return Value(QStringLiteral("SELECT dtCancellation FROM Person WHERE nID=2")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedTimeZone zone(c.zone);
        const QDate day = c.reading.date();
        const QTime time = c.reading.time();
        ASSERT_TRUE(ZoneSkips(day, time)) << "tzdata missing?";
        ASSERT_EQ(c.write(QDateTime(day, time)), 1);
        EXPECT_EQ(c.stored(), db::DisplayTextOfDate(db::OleDateFromDateTime(c.reading)));
    }
}

TEST_F(TableTest, DatabaseErrorReachesTheCallerAndRollsTheWriteBack) {
    Exec(QStringLiteral("DROP TABLE Building"));
    CDistrictTable table(conn_);
    EXPECT_THROW(table.Delete(2, 1), db::ComError);
    EXPECT_EQ(conn_->TransactionLevel(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM District WHERE nID=2")), 1);
}

namespace {

// A data set that refuses to store a person whose code is "BAD", as a constraint the table
// object does not know of would.
void RefuseThePersonBad(const QString& catalog, db::Connection& conn) {
    if (!catalog.isEmpty()) {
        const auto server = testing_server::TestServer();
        db::ServerAdminSession(*server, catalog)
            .Run(QStringLiteral("CREATE FUNCTION refuse_bad() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN IF NEW.scode = 'BAD' THEN RAISE EXCEPTION 'no'; END IF; "
                                "RETURN NEW; END $$; CREATE TRIGGER refuse_bad BEFORE INSERT ON "
                                "person FOR EACH ROW EXECUTE FUNCTION refuse_bad()"),
                 QStringLiteral("refuse BAD"));
        return;
    }
    ASSERT_EQ(sqlite3_exec(conn.Handle(),
                           "CREATE TRIGGER refuse_bad BEFORE INSERT ON Person WHEN "
                           "NEW.sCode = 'BAD' BEGIN SELECT RAISE(ABORT, 'no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
}

} // namespace

TEST_F(TableTest, AddsOfOneTableObjectStoreOnlyTheirOwnRowsWhateverWasRefusedBetween) {
    CPersonTable persons(conn_);
    persons.EnableCtnTrans(0);
    const long before = Count(QStringLiteral("SELECT * FROM Person"));
    conn_->BeginTrans();
    long first = -1, refused = -1, second = -1;
    ASSERT_EQ(persons.Add(first, QStringLiteral("P100"), QStringLiteral("甲"), 0, 2, -1, QString(),
                          QString(), QString(), QString()),
              1);
    // Refused after the new row was begun: a duplicate code, a department that is gone.
    EXPECT_EQ(persons.Add(refused, QStringLiteral("P001"), QStringLiteral("乙"), 0, 2, -1,
                          QString(), QString(), QString(), QString()),
              0);
    EXPECT_EQ(persons.Add(refused, QStringLiteral("P101"), QStringLiteral("乙"), 0, 99, -1,
                          QString(), QString(), QString(), QString()),
              0);
    ASSERT_EQ(persons.Add(second, QStringLiteral("P102"), QStringLiteral("丙"), 1, 3, 1, QString(),
                          QString(), QString(), QString()),
              1);
    conn_->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person")), before + 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT sCode FROM Person WHERE nID=%1").arg(first)), "P100");
    EXPECT_EQ(Value(QStringLiteral("SELECT sCode FROM Person WHERE nID=%1").arg(second)), "P102");
    EXPECT_EQ(Value(QStringLiteral("SELECT nJobID FROM Person WHERE nID=%1").arg(second)), "1");
}

TEST_F(TableTest, AStoreTheDataSetRefusesInsideTheCallersTransactionKeepsTheEarlierWrites) {
    RefuseThePersonBad(catalog_ ? catalog_->Name() : QString(), *conn_);
    CPersonTable persons(conn_);
    persons.EnableCtnTrans(0);
    const long before = Count(QStringLiteral("SELECT * FROM Person"));
    conn_->BeginTrans();
    long id = -1;
    ASSERT_EQ(persons.Add(id, QStringLiteral("P100"), QStringLiteral("甲"), 0, 2, -1, QString(),
                          QString(), QString(), QString()),
              1);
    EXPECT_THROW(persons.Add(id, QStringLiteral("BAD"), QStringLiteral("乙"), 0, 2, -1, QString(),
                             QString(), QString(), QString()),
                 db::ComError);
    EXPECT_EQ(conn_->TransactionLevel(), 1);
    // The row that failed is never stored by a later add.
    ASSERT_EQ(persons.Add(id, QStringLiteral("P101"), QStringLiteral("丙"), 1, 2, -1, QString(),
                          QString(), QString(), QString()),
              1);
    conn_->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person")), before + 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE sCode IN ('P100', 'P101')")), 2);
}
