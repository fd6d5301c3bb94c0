// Another desk holding the data set's write lock: this desk's writes give up after the busy
// timeout as a busy error it can retry, its reads go on, and its own lock holds are seen.
#include "platform/db/WriteLock.h"
#include "DataSetFixture.h"
#include "platform/testing/OtherDesk.h"

#include <chrono>
#include <vector>

namespace {

class WriteLockTest : public DataSetTest {
protected:
    void SetUp() override {
        previousTimeout_ = db::BusyTimeoutMs();
        db::SetBusyTimeoutMs(200);
        DataSetTest::SetUp();
    }
    void TearDown() override { db::SetBusyTimeoutMs(previousTimeout_); }

    db::ComError ErrorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const db::ComError& e) {
            return e;
        }
        ADD_FAILURE() << "no error raised";
        return db::ComError(db::S_OK);
    }

    int previousTimeout_ = 0;
};

TEST_F(WriteLockTest, WritesGiveUpAsBusyWhileAnotherDeskHoldsTheLockAndSucceedAfter) {
    const long jobs = Count(QStringLiteral("SELECT * FROM Job"));
    testing_support::OtherDesk other(path_, "INSERT INTO Job(sCode, sName) VALUES('X1', 'Other')");
    ASSERT_TRUE(other.Holding());

    const db::ComError begin = ErrorOf([&] { conn_->BeginTrans(); });
    EXPECT_TRUE(begin.IsBusy()) << begin.what();
    EXPECT_EQ(conn_->TransactionLevel(), 0);
    const db::ComError single = ErrorOf([&] {
        conn_->Execute(QStringLiteral("INSERT INTO Job(sCode, sName) VALUES('X2', 'Here')"));
    });
    EXPECT_TRUE(single.IsBusy()) << single.what();
    EXPECT_FALSE(db::ComError(db::E_FAIL).IsBusy());

    // Reads never wait for the writer: they see the data set as it was before its change.
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job")), jobs);

    ASSERT_TRUE(other.Commit());
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job")), jobs + 1);
    conn_->BeginTrans();
    conn_->Execute(QStringLiteral("INSERT INTO Job(sCode, sName) VALUES('X2', 'Here')"));
    conn_->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job WHERE sCode IN ('X1', 'X2')")), 2);
}

TEST_F(WriteLockTest, TheLockHoldsOfThisProcessAreCountedAndMeasured) {
    std::vector<std::chrono::nanoseconds> holds;
    db::SetWriteHoldObserver([&](std::chrono::nanoseconds held) { holds.push_back(held); });
    EXPECT_EQ(db::OpenWriteTransactions(), 0);
    conn_->BeginTrans();
    conn_->BeginTrans(); // a savepoint takes no second lock
    EXPECT_EQ(db::OpenWriteTransactions(), 1);
    conn_->CommitTrans();
    EXPECT_TRUE(holds.empty());
    conn_->RollbackTrans();
    EXPECT_EQ(db::OpenWriteTransactions(), 0);
    conn_->BeginTrans();
    conn_->CommitTrans();
    conn_->BeginTrans();
    conn_->Close(); // a connection closed inside its transaction gives the lock back too
    EXPECT_EQ(db::OpenWriteTransactions(), 0);
    db::SetWriteHoldObserver({});
    EXPECT_EQ(holds.size(), 3u);
}

} // namespace
