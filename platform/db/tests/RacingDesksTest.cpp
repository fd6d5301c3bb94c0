// Desks as processes of their own: each runs the named write with its own argument on its own
// connection, the connection string (with the password) never shows in its command line or
// environment, and every way a desk can fail comes back as its result.
#include "platform/testing/RacingDesks.h"
#include "DataSetFixture.h"
#include "platform/db/WriteLock.h"

#include <QFile>
#include <csignal>

namespace {

using testing_support::RaceDesks;
using testing_support::RegisterDeskWrite;

[[maybe_unused]] const bool kRegistered = [] {
    RegisterDeskWrite("add-job", [](db::ConnectionPtr& connection, const QString& argument) {
        connection->Execute(
            QStringLiteral("INSERT INTO Job(sCode, sName) VALUES('%1', 'desk')").arg(argument));
        return QStringLiteral("added ") + argument;
    });
    // Whether the desk's command line or environment shows the secret it was handed.
    RegisterDeskWrite("show-secret", [](db::ConnectionPtr& connection, const QString&) {
        const QByteArray password = db::DatabasePassword().toUtf8();
        const QByteArray string = connection->ConnectionString().toUtf8();
        for (const char* file : {"/proc/self/cmdline", "/proc/self/environ"}) {
            QFile f(QString::fromLatin1(file));
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("unreadable");
            const QByteArray bytes = f.readAll();
            if (bytes.contains(password) || bytes.contains(string))
                return QStringLiteral("shown in ") + QLatin1String(file);
        }
        return QStringLiteral("hidden");
    });
    RegisterDeskWrite("lock", [](db::ConnectionPtr& connection, const QString&) {
        connection->BeginTrans();
        connection->RollbackTrans();
        return QStringLiteral("locked");
    });
    RegisterDeskWrite("fail", [](db::ConnectionPtr&, const QString&) -> QString {
        throw db::ComError(db::E_FAIL, QStringLiteral("坏了"));
    });
    RegisterDeskWrite("crash", [](db::ConnectionPtr&, const QString&) {
        std::raise(SIGKILL);
        return QStringLiteral("still here");
    });
    return true;
}();

class RacingDesksTest : public DataSetTest {
protected:
    QString ConnectionString() const {
        return DataSetTest::ConnectionString(path_, db::DatabasePassword());
    }
};

TEST_F(RacingDesksTest, EachDeskRunsTheWriteWithItsOwnArgumentOnTheDataSet) {
    const std::vector<QString> results =
        RaceDesks(ConnectionString(), "add-job",
                  {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")});
    EXPECT_EQ(results, (std::vector<QString>{QStringLiteral("added D1"), QStringLiteral("added D2"),
                                             QStringLiteral("added D3")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job WHERE sName='desk'")), 3);
}

TEST_F(RacingDesksTest, TheConnectionStringNeverShowsOutsideTheDesk) {
    EXPECT_EQ(RaceDesks(ConnectionString(), "show-secret", {QString()}),
              std::vector<QString>{QStringLiteral("hidden")});
}

TEST_F(RacingDesksTest, ADeskWaitsForTheLockAsLongAsThisProcessWouldAndThenIsBusy) {
    const int previous = db::BusyTimeoutMs();
    db::SetBusyTimeoutMs(200);
    conn_->BeginTrans();
    const std::vector<QString> results = RaceDesks(ConnectionString(), "lock", {QString()});
    conn_->RollbackTrans();
    db::SetBusyTimeoutMs(previous);
    EXPECT_EQ(results, std::vector<QString>{testing_support::kDeskBusy});
    EXPECT_EQ(RaceDesks(ConnectionString(), "lock", {QString()}),
              std::vector<QString>{QStringLiteral("locked")});
}

TEST_F(RacingDesksTest, EveryFailureOfADeskComesBackAsItsResult) {
    struct Case {
        const char* name;
        const char* write;
        bool badDataSet;
        const char* start; // the result begins with it
        const char* part;  // and holds it
    };
    const Case cases[] = {
        {"database error", "fail", false, "database error: ", "坏了"},
        {"crash", "crash", false, "desk failed: ", "signal 9"},
        {"unknown write", "no-such-write", false, "desk failed: ", "no write named no-such-write"},
        {"data set that does not open", "add-job", true, "desk failed: ", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString connection =
            c.badDataSet ? DataSetTest::ConnectionString(dir_.filePath(QStringLiteral("gone.hdb")),
                                                         db::DatabasePassword())
                         : ConnectionString();
        const std::vector<QString> results = RaceDesks(connection, c.write, {QStringLiteral("X")});
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].startsWith(QString::fromUtf8(c.start)) &&
                    results[0].contains(QString::fromUtf8(c.part)))
            << results[0].toStdString();
    }
}

} // namespace
