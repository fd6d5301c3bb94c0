// Two desks writing at the same moment on one data set (a file, or the server's catalog in
// the "server." run), each a process of its own: the write lock of BeginTrans lets exactly
// one take what both want, and the other is refused as the table refuses, or gives up
// waiting for the lock. Several rounds on fresh rows, so that a lost update would show.
#include "TableFixture.h"

#include "foundation/core/ZTSQLTrans.h"
#include "outside/database/InOutTable.h"
#include "outside/database/LevyxBillTable.h"
#include "outside/database/LevyxCertTable.h"
#include "outside/database/LevyxDetTable.h"
#include "platform/WallClock.h"
#include "platform/testing/RacingDesks.h"

namespace {

constexpr int kRounds = 5;
const QDateTime kMoveIn(QDate(2006, 3, 1), QTime(9, 0));

QString Outcome(const CBaseTable& table, int result) {
    return result ? QStringLiteral("1") : QStringLiteral("0 ") + table.GetError();
}

// The argument of a desk: two ids.
std::pair<long, long> Ids(const QString& argument) {
    const QStringList parts = argument.split(u' ');
    return {parts.value(0).toLong(), parts.value(1).toLong()};
}

// "room person": moves the person into bed 0 of the room.
[[maybe_unused]] const bool kMoveInRegistered = testing_support::RegisterDeskWrite(
    "move-in", [](db::ConnectionPtr& connection, const QString& argument) {
        const auto [room, person] = Ids(argument);
        CInOutTable table(connection);
        long id = -1;
        return Outcome(table, table.AddIn(id, kMoveIn, room, person, 0, 1, QString()));
    });

// "bill certificate": puts the certificate on the bill and marks it collected, in one
// transaction, as a bill is saved.
[[maybe_unused]] const bool kCollectRegistered = testing_support::RegisterDeskWrite(
    "collect", [](db::ConnectionPtr& connection, const QString& argument) {
        const auto [bill, certificate] = Ids(argument);
        CZTSQLTrans trans(connection, true);
        CLevyxDetTable lines(connection);
        CLevyxCertTable certificates(connection);
        lines.EnableCtnTrans(0);
        certificates.EnableCtnTrans(0);
        long id = -1;
        if (!lines.Add(id, bill, certificate, QStringLiteral("40")))
            return Outcome(lines, 0);
        if (!certificates.SetAcceptFinish(certificate))
            return Outcome(certificates, 0);
        trans.Commit();
        return Outcome(lines, 1);
    });

// The desk whose write was done (-1 for none); every other one must have been refused with
// the table's refusal or have given up waiting for the lock.
int OneWinner(const std::vector<QString>& results, const QString& refusal) {
    int winner = -1;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i] == QLatin1String("1")) {
            EXPECT_EQ(winner, -1) << "two desks took it";
            winner = int(i);
        } else {
            EXPECT_TRUE(results[i] == refusal || results[i] == testing_support::kDeskBusy)
                << results[i].toStdString();
        }
    }
    EXPECT_NE(winner, -1) << "no desk took it";
    return winner;
}

} // namespace

TEST_F(TableTest, TwoDesksMovingIntoOneFreeBedAtOnceGiveExactlyOneStay) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const QString code = QStringLiteral("R%1").arg(round);
        Exec(QStringLiteral("INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) "
                            "VALUES ('%1', 1, 1, 0)")
                 .arg(code));
        const long room =
            Value(QStringLiteral("SELECT nID FROM Room WHERE sCode='%1'").arg(code)).toLong();
        long persons[2];
        for (int desk = 0; desk < 2; ++desk) {
            const QString person = QStringLiteral("Q%1%2").arg(round).arg(desk);
            Exec(QStringLiteral("INSERT INTO Person (sCode, sName, nSex) VALUES ('%1', '%1', 0)")
                     .arg(person));
            persons[desk] =
                Value(QStringLiteral("SELECT nID FROM Person WHERE sCode='%1'").arg(person))
                    .toLong();
        }
        const std::vector<QString> results =
            testing_support::RaceDesks(conn_->ConnectionString(), "move-in",
                                       {QStringLiteral("%1 %2").arg(room).arg(persons[0]),
                                        QStringLiteral("%1 %2").arg(room).arg(persons[1])});
        const int winner = OneWinner(results, QStringLiteral("0 该床位已有人入住。"));
        ASSERT_NE(winner, -1);
        // The winner's stay, whole; nothing of the other's.
        EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE nRoomID=%1").arg(room)), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE nRoomID=%1 AND nBed=0 AND "
                                       "nPersonID=%2 AND dtIn=#2006-03-01 09:00:00# AND "
                                       "dtOut IS NULL AND nInType=1")
                            .arg(room)
                            .arg(persons[winner])),
                  1);
        EXPECT_EQ(
            Count(
                QStringLiteral("SELECT * FROM InOut WHERE nPersonID=%1").arg(persons[1 - winner])),
            0);
    }
    EXPECT_EQ(conn_->TransactionLevel(), 0);
}

TEST_F(TableTest, TwoDesksCollectingOneCertificateAtOnceGiveItToExactlyOne) {
    CLevyxBillTable bills(conn_);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // A fresh open certificate of P001's stay in A101 and two fresh bills of theirs.
        const QString item = QStringLiteral("项目%1").arg(round);
        Exec(QStringLiteral("INSERT INTO LevyxItem (sName) VALUES ('%1')").arg(item));
        const QString itemID =
            Value(QStringLiteral("SELECT nID FROM LevyxItem WHERE sName='%1'").arg(item));
        Exec(QStringLiteral("INSERT INTO LevyxCert (nItemID, nInOutID, decMoney, bAcceptFinish) "
                            "VALUES (%1, 1, 40, 0)")
                 .arg(itemID));
        const long certificate =
            Value(QStringLiteral("SELECT nID FROM LevyxCert WHERE nItemID=%1").arg(itemID))
                .toLong();
        long bill[2] = {-1, -1};
        for (long& id : bill)
            ASSERT_EQ(
                bills.Add(id, platform::WallClock(QDate(2006, 3, 6), QTime(9, 0)), 1, 1, QString()),
                1);
        const std::vector<QString> results =
            testing_support::RaceDesks(conn_->ConnectionString(), "collect",
                                       {QStringLiteral("%1 %2").arg(bill[0]).arg(certificate),
                                        QStringLiteral("%1 %2").arg(bill[1]).arg(certificate)});
        const int winner = OneWinner(results, QStringLiteral("0 该收费凭证已在其他收费单中收取。"));
        ASSERT_NE(winner, -1);
        // One line, on the winner's bill, and the certificate collected; no line on the other.
        EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxDet WHERE nCertID=%1").arg(certificate)),
                  1);
        EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxDet WHERE nCertID=%1 AND nBillID=%2 "
                                       "AND decMoney=40")
                            .arg(certificate)
                            .arg(bill[winner])),
                  1);
        EXPECT_EQ(
            Count(QStringLiteral("SELECT * FROM LevyxDet WHERE nBillID=%1").arg(bill[1 - winner])),
            0);
        EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxCert WHERE nID=%1 AND bAcceptFinish<>0")
                            .arg(certificate)),
                  1);
    }
    EXPECT_EQ(conn_->TransactionLevel(), 0);
}
