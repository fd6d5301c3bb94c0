// Stays: moving in, changing the move-in, moving out, and the rules on beds, persons and dates.
#include "TableFixture.h"

#include "outside/database/InOutTable.h"
#include "platform/WallClock.h"

#include <optional>

namespace {

QDateTime Day(int y, int m, int d) {
    return platform::WallClock(QDate(y, m, d), QTime(9, 30));
}

} // namespace

TEST_F(TableTest, AddInStoresAnOpenStay) {
    CInOutTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.AddIn(id, Day(2006, 3, 1), 1, 4, 1, 1, QStringLiteral("新生")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE nID=%1 AND nRoomID=1 AND "
                                   "nPersonID=4 AND nBed=1 AND nInType=1 AND dtOut IS NULL AND "
                                   "sInRemark='新生'")
                        .arg(id)),
              1);
}

TEST_F(TableTest, MoveInRulesRefuseOnTheFieldAndChangeNoRow) {
    const QDateTime day = Day(2006, 3, 1);
    auto addIn = [day](long room, long person, short bed, std::optional<QDateTime> when = {}) {
        return With<CInOutTable>([=](auto& t) {
            long id = -1;
            return t.AddIn(id, when.value_or(day), room, person, bed, 1, QString());
        });
    };
    Exec(QStringLiteral("INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, nInType) "
                        "VALUES (4, 4, 3, 0, #2006-01-01#, 1)"));
    ExpectRefusals({
        {"no room", addIn(-1, 4, 0), 1001, "请选择入住房间"},
        {"gone room", addIn(99, 4, 0), 1001, "入住房间不存在"},
        {"no person", addIn(1, -1, 1), 1002, "请选择入住人员"},
        {"person who has left", addIn(1, 3, 1), 1002, "已经离职"},
        {"invalid date", addIn(1, 4, 1, platform::WallClock(QDate())), 1003, "入住日期无效"},
        {"no bed chosen", addIn(1, 4, -1), 1004, "请选择床位"},
        {"bed beyond the room's beds", addIn(1, 4, 4), 1004, "只有4个床位"},
        {"bed with an open stay", addIn(1, 4, 0), 1004, "已有人入住"},
        {"woman in a male room", addIn(1, 2, 1), 1001, "男性宿舍"},
        {"man in a female room", addIn(2, 1, 0, Day(2006, 3, 1)), 1001, "女性宿舍"},
        {"bed of an ended stay, before its end", addIn(2, 2, 0, Day(2005, 6, 1)), 1004,
         "2005-03-01至2005-06-30"},
        {"edit of a gone stay",
         With<CInOutTable>([day](auto& t) { return t.EditIn(99, day, 1, 4, 1, QString()); }), 0,
         "不存在"},
        {"edit onto another's bed",
         With<CInOutTable>([day](auto& t) { return t.EditIn(1, day, 3, 1, 0, QString()); }), 1004,
         "已有人入住"},
        {"edit of an ended stay past its move-out", With<CInOutTable>([](auto& t) {
             return t.EditIn(2, Day(2005, 7, 1), 2, 2, 0, QString());
         }),
         1003, "入住日期不能晚于迁出日期"},
        {"move-out without a stay",
         With<CInOutTable>([day](auto& t) { return t.CommonOut(-1, day, QString()); }), 0,
         "请选择要迁出的住宿记录"},
        {"move-out before the move-in",
         With<CInOutTable>([](auto& t) { return t.CommonOut(1, Day(2006, 1, 9), QString()); }),
         1003, "迁出日期不能早于入住日期（2006-01-10）"},
    });
}

TEST_F(TableTest, AnyoneFitsAFamilyRoomAndSexNotGivenFitsEveryRoom) {
    CInOutTable table(conn_);
    long id = -1;
    EXPECT_EQ(table.AddIn(id, Day(2006, 3, 1), 3, 2, 0, 1, QString()), 1);
    EXPECT_EQ(table.AddIn(id, Day(2006, 3, 1), 3, 1, 1, 1, QString()), 1);
    EXPECT_EQ(table.AddIn(id, Day(2006, 3, 1), 2, 4, 0, 1, QString()), 1);
    // A resident may hold a second stay: the editors ask before this.
    EXPECT_EQ(table.AddIn(id, Day(2006, 3, 1), 1, 1, 2, 1, QString()), 1);
}

TEST_F(TableTest, EditInDoesNotCountTheEditedStayAgainstItsBed) {
    CInOutTable table(conn_);
    ASSERT_EQ(table.EditIn(1, Day(2006, 1, 5), 1, 1, 0, QStringLiteral("改")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT sInRemark FROM InOut WHERE nID=1")),
              QStringLiteral("改"));
    EXPECT_EQ(Value(QStringLiteral("SELECT dtOut FROM InOut WHERE nID=1")), QString());
}

TEST_F(TableTest, TransferOutAndInOnOneDayInTheCallersTransaction) {
    CInOutTable table(conn_);
    table.EnableCtnTrans(0);
    conn_->BeginTrans();
    EXPECT_EQ(table.LockTable("InOut"), 1);
    const QDateTime day = Day(2006, 4, 1);
    ASSERT_EQ(table.CommonOut(1, day, QStringLiteral("调房")), 1);
    long id = -1;
    // The bed left that day can be taken that day.
    ASSERT_EQ(table.AddIn(id, day, 1, 1, 0, 1, QStringLiteral("调房")), 1);
    conn_->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE nID=1 AND dtOut IS NOT NULL AND "
                                   "nOutType=1 AND sOutRemark='调房'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE nPersonID=1 AND dtOut IS NULL")), 1);
}

TEST_F(TableTest, MoveOutOnTheMoveInDayAndCorrectingAnEndedStay) {
    CInOutTable table(conn_);
    EXPECT_EQ(table.CommonOut(1, Day(2006, 1, 10), QString()), 1);
    // An ended stay's move-out may be corrected, but not into the next stay of its bed.
    long id = -1;
    ASSERT_EQ(table.AddIn(id, Day(2006, 2, 1), 1, 4, 0, 1, QString()), 1);
    EXPECT_EQ(table.CommonOut(1, Day(2006, 1, 31), QStringLiteral("更正")), 1);
    EXPECT_EQ(table.CommonOut(1, Day(2006, 2, 2), QString()), 0);
    EXPECT_TRUE(table.GetError().contains(QStringLiteral("已有人入住")));
}
