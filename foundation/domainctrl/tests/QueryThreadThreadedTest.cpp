// The query thread on a real worker thread. These run under ThreadSanitizer as well
// (scripts/tsan.sh), so they stay free of the Qt event loop: results are drained from a queue.
#include "foundation/domainctrl/QueryThread.h"
#include "foundation/domainctrl/tests/QueryThreadFakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>

using namespace ztctrl;
using namespace ztctrl::testing;

namespace {

// Real time, ten times faster: the 500 ms start pause takes 50 ms, the quiet spell 5 ms.
class FastClock : public QueryClock {
public:
    std::uint32_t TickCount() override {
        using namespace std::chrono;
        // One tick is 100 microseconds, so ten ticks pass in a real millisecond. The cast keeps
        // the low 32 bits, and the count wraps as a 32-bit tick count does.
        return static_cast<std::uint32_t>(
            duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() / 100);
    }
    void Sleep(int milliseconds) override {
        // Scaled by the same 100 microseconds as TickCount, so pauses and measured times keep
        // their ratio.
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 100));
    }
};

struct QueryThreadThreaded : ::testing::Test {
    // The script has no lock: a test fills it before Create starts the worker and reads it again
    // after Free has returned.
    std::shared_ptr<FastClock> clock = std::make_shared<FastClock>();
    std::shared_ptr<FakeExecutor::Script> script = std::make_shared<FakeExecutor::Script>();
    std::shared_ptr<QueuePoster> poster = std::make_shared<QueuePoster>();
    QueryThread thread{[s = script] { return std::make_unique<FakeExecutor>(s); }, clock, poster};
    const QStringList fields{QStringLiteral("sCode")};

    void SetUp() override { script->clock = clock; }
};

} // namespace

TEST_F(QueryThreadThreaded, FreeDuringAQueryReturnsAfterItsResultIsPostedAndObjectsReleased) {
    ResultLog a;
    const auto idA = thread.Register(&a);
    script->results[QStringLiteral("A")] = {PersonRow(5, "5", "戊")};
    std::promise<void> opened;
    // The promise can be set only once, so this test may open just one query.
    script->onOpenQuery = [&](const QString&) {
        opened.set_value();
        // Hold the query until the UI thread is inside Free.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    thread.Create();
    thread.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.hdb"));
    thread.Query(QStringLiteral("A"), fields, idA);
    // Without this wait Free could stop the worker before it had taken the query, and there would
    // be no result to check.
    opened.get_future().wait();
    thread.Free();
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_TRUE(script->released);
    // Free waits for the posting, not the delivery: the job is still queued and runs here, on the
    // test's thread.
    EXPECT_EQ(poster->Drain(), 1);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0][0].ToInt32(), 5);
}

TEST_F(QueryThreadThreaded, FreeBeforeConnectEndsTheWaitingWorker) {
    thread.Create();
    thread.Free();
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_TRUE(script->connectStrings.isEmpty());
}

TEST_F(QueryThreadThreaded, ManyEditsTypingAtOnceGetOnlyAnswersToTheirOwnQueries) {
    constexpr int kEdits = 4;
    ResultLog logs[kEdits];
    std::uint64_t ids[kEdits];
    for (int e = 0; e < kEdits; ++e) {
        ids[e] = thread.Register(&logs[e]);
        for (int k = 0; k < 20; ++k)
            script->results[QStringLiteral("edit %1 text %2").arg(e).arg(k)] = {
                // The first id names the edit and the second the keystroke, so an answer shows
                // whose query it belongs to. With one field, two records make four values.
                PersonRow(e, "c", "n"), PersonRow(100 + k, "c", "n")};
    }
    thread.Create();
    thread.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.hdb"));
    // A fixed seed repeats the same edits and pauses in every run; only the thread scheduling
    // varies.
    std::mt19937 random(7);
    int last = 0;
    for (int k = 0; k < 20; ++k) {
        last = static_cast<int>(random() % kEdits);
        thread.Query(QStringLiteral("edit %1 text %2").arg(last).arg(k), fields, ids[last]);
        // Pauses of 0 to 12 ms lie on both sides of the 5 ms quiet spell, so some requests can be
        // overtaken and others answered.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
        poster->Drain();
    }
    // The last request is never overtaken: wait for its answer.
    auto lastAnswered = [&] {
        // The last keystroke is k = 19, so its second id is 100 + 19 = 119. The size is tested
        // before the index is used.
        for (const QueryValues& v : logs[last].results)
            if (v.size() == 4 && v[2].ToInt32() == 119)
                return true;
        return false;
    };
    // Gives up after at least 2 seconds (400 waits of 5 ms), so a lost answer fails the test
    // instead of hanging it.
    for (int wait = 0; wait < 400 && !lastAnswered(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        poster->Drain();
    }
    EXPECT_TRUE(lastAnswered());
    thread.Free();
    poster->Drain();
    int answered = 0;
    for (int e = 0; e < kEdits; ++e)
        for (const QueryValues& v : logs[e].results) {
            ++answered;
            ASSERT_EQ(v.size(), 4u);
            EXPECT_EQ(v[0].ToInt32(), e);
        }
    // How many requests are overtaken depends on scheduling, so just one answer is certain.
    EXPECT_GE(answered, 1);
}
