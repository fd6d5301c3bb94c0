/*
 * Checks the query thread's timing and delivery rules without a second thread. The fixture
 * registers two receivers, prepares the thread and gives it a connection string; a test then
 * schedules requests at chosen ticks and runs the worker loop in place. The worker's own sleeps
 * move the fake clock, which fires those requests between its polls. Results go into a queue and
 * reach the receivers when it is drained, normally after the worker has ended, so a test can also
 * act between posting and delivery.
 */
#include "foundation/domainctrl/QueryThread.h"
#include "foundation/domainctrl/tests/QueryThreadFakes.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace ztctrl;
using namespace ztctrl::testing;

namespace {

// The worker runs on the test's own thread: its sleeps advance the fake clock and run the
// scheduled steps, so every interleaving below is exact.
struct QueryThreadSync : ::testing::Test {
    // The clock, script and poster are declared before the thread because its initialiser uses
    // them, and members are built in declaration order.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1000);
    std::shared_ptr<FakeExecutor::Script> script = std::make_shared<FakeExecutor::Script>();
    std::shared_ptr<QueuePoster> poster = std::make_shared<QueuePoster>();
    QueryThread thread{[s = script] { return std::make_unique<FakeExecutor>(s); }, clock, poster};
    ResultLog a, b;
    std::uint64_t idA = 0, idB = 0;
    const QStringList fields{QStringLiteral("sCode"), QStringLiteral("sName")};

    void SetUp() override {
        script->clock = clock;
        idA = thread.Register(&a);
        idB = thread.Register(&b);
        thread.Prepare();
        thread.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.hdb"));
    }
    void QueryAt(std::uint32_t tick, const QString& sql, std::uint64_t receiver) {
        // The SQL text and receiver id are copied, since the action runs long after this call has
        // returned.
        clock->At(tick, [=, this] { thread.Query(sql, fields, receiver); });
    }
    void RunUntil(std::uint32_t stopTick) {
        // RunWorker blocks this thread, so the stop has to be scheduled beforehand; once the loop
        // runs, only the clock can bring it in.
        clock->At(stopTick, [this] { thread.RequestStop(); });
        thread.RunWorker();
        poster->Drain();
    }
    void Answer(const QString& sql, std::vector<Row> rows) { script->results[sql] = rows; }
};

} // namespace

TEST_F(QueryThreadSync, KeystrokesTwentyMsApartRunOneQueryForTheLastTextAfterAQuietSpell) {
    for (int k = 0; k < 10; ++k)
        QueryAt(2000 + 20 * k, QStringLiteral("text %1").arg(k), idA);
    Answer(QStringLiteral("text 9"), {PersonRow(7, "0007", "王")});
    RunUntil(3000);
    EXPECT_EQ(script->opened, QStringList{QStringLiteral("text 9")});
    // The quiet spell must be longer than 50 ms: at the 2230 poll exactly 50 have passed since
    // 2180, so the query waits for the next poll.
    ASSERT_EQ(script->openedAt.size(), 1u);
    // The last keystroke came at 2180; the worker polls every 10 ms from 1500.
    EXPECT_EQ(script->openedAt[0], 2240u);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0][0].ToInt32(), 7);
}

TEST_F(QueryThreadSync, NewerRequestOfAnotherEditReplacesThePendingOne) {
    QueryAt(2000, QStringLiteral("A"), idA);
    // B comes 30 ms after A, inside A's quiet spell, so A is never opened. There is one pending
    // slot for all receivers, not one for each.
    QueryAt(2030, QStringLiteral("B"), idB);
    RunUntil(3000);
    EXPECT_EQ(script->opened, QStringList{QStringLiteral("B")});
    EXPECT_TRUE(a.results.empty());
    EXPECT_EQ(b.results.size(), 1u);
}

TEST_F(QueryThreadSync, RequestWhileAQueryOpensDropsItsResultAndRunsNext) {
    Answer(QStringLiteral("A"), {PersonRow(1, "1", "甲")});
    QueryAt(2000, QStringLiteral("A"), idA);
    // The hook runs inside OpenQuery, when A has left the pending slot but none of its records has
    // been read. The test on the SQL keeps B from asking for itself again.
    script->onOpenQuery = [this](const QString& sql) {
        if (sql == QStringLiteral("A"))
            thread.Query(QStringLiteral("B"), fields, idB);
    };
    RunUntil(3000);
    EXPECT_EQ(script->opened, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(a.results.empty());
    EXPECT_EQ(b.results.size(), 1u);
    EXPECT_EQ(script->closes, 2) << "the overtaken recordset is closed unread";
}

TEST_F(QueryThreadSync, RequestWhileAResultIsReadStillDeliversItThenRunsNext) {
    Answer(QStringLiteral("A"), {PersonRow(1, "1", "甲")});
    Answer(QStringLiteral("B"), {PersonRow(2, "2", "乙")});
    QueryAt(2000, QStringLiteral("A"), idA);
    // The hook fires at the first Value call, so the new request arrives when A's records are
    // already being read; from that point the result is delivered.
    script->onFirstRead = [this](const QString& sql) {
        if (sql == QStringLiteral("A"))
            thread.Query(QStringLiteral("B"), fields, idB);
    };
    RunUntil(3000);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0][0].ToInt32(), 1);
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_EQ(b.results[0][0].ToInt32(), 2);
}

TEST_F(QueryThreadSync, ResultHoldsIdThenTheFieldsOfEachRecordAndAnEmptyResultIsPosted) {
    Answer(QStringLiteral("two"), {PersonRow(3, "0003", "张三"), PersonRow(4, "0004", nullptr)});
    QueryAt(2000, QStringLiteral("two"), idA);
    // 500 ms after the first request, so that one has long been answered and is not replaced.
    QueryAt(2500, QStringLiteral("none"), idB);
    RunUntil(3000);
    ASSERT_EQ(a.results.size(), 1u);
    const QueryValues& v = a.results[0];
    // Two records of three values each, the id and two fields: the second record starts at index
    // 3, and index 5 is its null name.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].ToInt32(), 3);
    EXPECT_EQ(v[1].ToString(), QStringLiteral("0003"));
    EXPECT_EQ(v[2].ToString(), QStringLiteral("张三"));
    EXPECT_EQ(v[3].ToInt32(), 4);
    EXPECT_TRUE(v[5].IsNull());
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_TRUE(b.results[0].empty());
}

// An edit asks for the records its list can show: the result stops there, and one of fewer
// records comes whole.
TEST_F(QueryThreadSync, RequestWithARecordLimitDeliversOnlyTheFirstRecords) {
    std::vector<Row> many;
    for (int k = 1; k <= 25; ++k)
        many.push_back(PersonRow(k, "c", "n"));
    Answer(QStringLiteral("many"), many);
    Answer(QStringLiteral("few"), {PersonRow(1, "c", "n"), PersonRow(2, "c", "n")});
    clock->At(2000, [this] { thread.Query(QStringLiteral("many"), fields, idA, 10); });
    clock->At(2500, [this] { thread.Query(QStringLiteral("few"), fields, idB, 10); });
    RunUntil(3000);
    ASSERT_EQ(a.results.size(), 1u);
    ASSERT_EQ(a.results[0].size(), 10u * 3);
    // The values lie flat, three to a record, so index 9 * 3 = 27 is the id of the tenth and last
    // record delivered.
    EXPECT_EQ(a.results[0][27].ToInt32(), 10);
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_EQ(b.results[0].size(), 2u * 3);
}

TEST_F(QueryThreadSync, DebounceMeasuresAcrossTheWrapOfTheTickCount) {
    *clock = FakeClock(0xFFFFFD00u); // wraps to 0 during the run
    // 20 ticks before the wrap, so the quiet spell ends on the other side of 0.
    QueryAt(0xFFFFFFECu, QStringLiteral("A"), idA);
    RunUntil(500);
    ASSERT_EQ(script->openedAt.size(), 1u);
    // Unsigned subtraction stays right over the wrap: a query opened at tick 32 gives 32 + 20 =
    // 52. A signed or widened difference would not.
    const std::uint32_t waited = script->openedAt[0] - 0xFFFFFFECu;
    EXPECT_GT(waited, 50u);
    EXPECT_LE(waited, 60u);
    EXPECT_EQ(a.results.size(), 1u);
}

TEST_F(QueryThreadSync, ResultForAGoneEditReachesNoOtherEdit) {
    Answer(QStringLiteral("A"), {PersonRow(1, "1", "甲")});
    QueryAt(2000, QStringLiteral("A"), idA);
    // By 2100 the query has run and its result is queued, but the queue is drained only after the
    // worker ends. The receiver therefore disappears between posting and delivery.
    clock->At(2100, [this] { thread.Unregister(idA); });
    RunUntil(3000);
    // The same object registered again is another receiver: the old result is not its own.
    thread.Register(&a);
    EXPECT_TRUE(a.results.empty());
    EXPECT_TRUE(b.results.empty());
}

TEST_F(QueryThreadSync, TakenQueryIsFinishedAndPostedBeforeTheStopIsSeen) {
    Answer(QStringLiteral("A"), {PersonRow(1, "1", "甲")});
    QueryAt(2000, QStringLiteral("A"), idA);
    // The stop arrives while the query is being opened, the latest moment before its records are
    // read.
    script->onOpenQuery = [this](const QString&) { thread.RequestStop(); };
    thread.RunWorker();
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_TRUE(script->released);
    EXPECT_EQ(poster->Drain(), 1);
    EXPECT_EQ(a.results.size(), 1u);
}

TEST_F(QueryThreadSync, StopBeforeAnyConnectEndsWithoutOpeningAConnection) {
    QueryThread fresh{[s = script] { return std::make_unique<FakeExecutor>(s); }, clock, poster};
    fresh.Prepare();
    // Tick 1700 is past the start pause, which ends at 1500, so the stop finds the worker waiting
    // for a connection string.
    clock->At(1700, [&] { fresh.RequestStop(); });
    fresh.RunWorker();
    EXPECT_TRUE(script->connectStrings.isEmpty());
    EXPECT_TRUE(fresh.IsFinished());
    EXPECT_TRUE(script->released);
}

TEST_F(QueryThreadSync, FailedConnectionIsReportedOnceAndTheWorkerEndsByItself) {
    script->failOpenConnection = QStringLiteral("找不到文件。");
    QueryAt(2000, QStringLiteral("A"), idA);
    QStringList shown;
    auto old = platform::SetMessagePresenter([&](const platform::MessageRequest& r) {
        shown << r.text;
        EXPECT_EQ(r.icon, platform::MsgIcon::Stop);
        return platform::IDOK;
    });
    thread.RunWorker(); // no stop asked: it must end on its own
    // The presenter stays installed until the queue is drained, so a message shown by a posted job
    // is caught as well.
    poster->Drain();
    platform::SetMessagePresenter(old);
    EXPECT_EQ(shown, QStringList{QStringLiteral("连接数据库失败!\r\n错误信息:找不到文件。")});
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_TRUE(script->opened.isEmpty());
}

TEST_F(QueryThreadSync, PreparingAgainDropsAStalePendingRequest) {
    // Left in the pending slot before the second Prepare, as a request from an earlier run would
    // be.
    thread.Query(QStringLiteral("stale"), fields, idA);
    thread.Prepare();
    thread.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.hdb"));
    RunUntil(3000);
    EXPECT_TRUE(script->opened.isEmpty());
}

TEST(QueryThreadFree, ReturnsAtOnceWhenNoWorkerWasStarted) {
    // The executor factory can be null because no worker runs to call it. Waiting for a worker
    // here would hang the test.
    QueryThread never{nullptr, std::make_shared<FakeClock>(), std::make_shared<QueuePoster>()};
    never.Free();
    never.Prepare();
    never.Free();
    SUCCEED();
}

using QueryThreadSyncDeathTest = QueryThreadSync;

TEST_F(QueryThreadSyncDeathTest, FailedQueryShowsTheDatabaseErrorAndEndsTheProcess) {
    script->failQuery = QStringLiteral("A");
    QueryAt(2000, QStringLiteral("A"), idA);
    // The statement runs in a child process, so its exit leaves the test program alive. The box
    // text goes to stderr, where the pattern looks for a lead text, a blank line and the
    // database's description.
    EXPECT_EXIT(
        {
            platform::SetMessagePresenter([](const platform::MessageRequest& r) {
                std::fprintf(stderr, "box[%s]\n", r.text.toUtf8().constData());
                return platform::IDOK;
            });
            thread.RunWorker();
            poster->Drain();
        },
        ::testing::ExitedWithCode(1), "box\\[.+\r\n\r\n语法错误。\\]");
}
