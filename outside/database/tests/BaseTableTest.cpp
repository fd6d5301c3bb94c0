// Transactions of the table objects, the date literal, and errors of the data set.
#include "TableFixture.h"

#include "outside/database/DistrictTable.h"
#include "outside/database/RoomTable.h"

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

TEST_F(TableTest, DatabaseErrorReachesTheCallerAndRollsTheWriteBack) {
    Exec(QStringLiteral("DROP TABLE Building"));
    CDistrictTable table(conn_);
    EXPECT_THROW(table.Delete(2, 1), db::ComError);
    EXPECT_EQ(conn_->TransactionLevel(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM District WHERE nID=2")), 1);
}
