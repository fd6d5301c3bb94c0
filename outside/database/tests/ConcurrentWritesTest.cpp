// Two desks writing at the same moment on one data set (a file, or the server's catalog in
// the "server." run): the write lock of BeginTrans lets exactly one take what both want.
#include "TableFixture.h"

#include "outside/database/InOutTable.h"
#include "outside/database/LevyxBillTable.h"
#include "outside/database/LevyxDetTable.h"

#include <latch>
#include <thread>

namespace {

// Runs both writes at once, each on a connection of its own on its own thread; their results.
template <class Write>
std::pair<int, int> AtOnce(db::ConnectionPtr first, db::ConnectionPtr second, Write write) {
    std::latch start(2);
    int a = -1, b = -1;
    std::thread one([&] {
        start.arrive_and_wait();
        a = write(first, 0);
    });
    std::thread two([&] {
        start.arrive_and_wait();
        b = write(second, 1);
    });
    one.join();
    two.join();
    return {a, b};
}

} // namespace

TEST_F(TableTest, TwoMoveInsIntoOneFreeBedAtOnceGiveExactlyOneStay) {
    Exec(QStringLiteral("INSERT INTO Person (sCode, sName, nSex) VALUES ('P006', '孙八', 0)"));
    const long persons[] = {
        4, Value(QStringLiteral("SELECT nID FROM Person WHERE sCode='P006'")).toLong()};
    const auto [a, b] =
        AtOnce(OpenAnother(), OpenAnother(), [&](db::ConnectionPtr connection, int desk) {
            CInOutTable table(connection);
            long id = -1;
            return table.AddIn(id, QDateTime(QDate(2006, 3, 1), QTime(9, 0)), 4, persons[desk], 0,
                               1, QString());
        });
    EXPECT_EQ(a + b, 1) << a << " " << b;
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE nRoomID=4 AND nBed=0")), 1);
}

TEST_F(TableTest, TwoBillsCollectingOneCertificateAtOnceGiveItToExactlyOne) {
    CLevyxBillTable bills(conn_);
    long second = -1;
    ASSERT_EQ(bills.Add(second, QDateTime(QDate(2006, 2, 6), QTime(9, 0)), 1, 1, QString()), 1);
    const long bill[] = {1, second};
    const auto [a, b] =
        AtOnce(OpenAnother(), OpenAnother(), [&](db::ConnectionPtr connection, int desk) {
            CLevyxDetTable lines(connection);
            long id = -1;
            return lines.Add(id, bill[desk], 2, QStringLiteral("50"));
        });
    EXPECT_EQ(a + b, 1) << a << " " << b;
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxDet WHERE nCertID=2")), 1);
}
