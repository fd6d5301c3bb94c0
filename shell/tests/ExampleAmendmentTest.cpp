#include "shell/ExampleAmendment.h"
#include "data/DataSetMaker.h"
#include "foundation/core/DatabaseWork.h"
#include "foundation/core/ZTF.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "platform/db/Recordset.h"
#include "platform/db/WriteLock.h"
#include "platform/testing/OtherDesk.h"
#include "platform/testing/ScopedTimeZone.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QDateTime kToday = platform::WallClock(QDate(2009, 5, 10), QTime(10, 15));

// An example data set whose stays are replaced by the rows a test writes.
class Amendment : public testing::Test {
protected:
    void SetUp() override {
        old_ = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages_ << r.text;
            return platform::IDOK;
        });
        path_ = dir_.filePath("Example.hdb");
        ini_ = dir_.filePath("ExampleData.ini");
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(path_, 510, options);
        Open();
        conn_->Execute("DELETE FROM InOut");
    }
    void TearDown() override { platform::SetMessagePresenter(old_); }

    void Open() {
        conn_ = db::CreateConnection();
        rs_ = db::CreateRecordset();
        ASSERT_EQ(ZTF::OpenDb(conn_, path_), 1) << messages_.join('\n').toStdString();
    }
    void AddStay(const QString& in, const QString& out) {
        conn_->Execute(QStringLiteral("INSERT INTO InOut (nPersonID, nRoomID, nBed, dtIn, dtOut) "
                                      "VALUES (1, 1, 1, %1, %2)")
                           .arg(in.isEmpty() ? "NULL" : '#' + in + '#',
                                out.isEmpty() ? "NULL" : '#' + out + '#'));
    }
    // dtIn|dtOut of every stay in the order written ("" for NULL).
    QStringList Stays() {
        QStringList rows;
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open("SELECT dtIn, dtOut FROM InOut ORDER BY nID", conn_);
        for (; !rs->adoEOF; rs->MoveNext())
            rows << rs->GetCollect("dtIn").ToString() + '|' + rs->GetCollect("dtOut").ToString();
        rs->Close();
        return rows;
    }
    bool Waiting() {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open("SELECT * FROM System WHERE sKey = 'AmendExample'", conn_);
        const bool waiting = !rs->adoEOF;
        rs->Close();
        return waiting;
    }
    void Amend(const QDateTime& now = kToday) { AmendExampleData(ini_, conn_, rs_, now); }

    QTemporaryDir dir_;
    QString path_;
    QString ini_;
    db::ConnectionPtr conn_;
    db::RecordsetPtr rs_;
    QStringList messages_;
    platform::MessagePresenter old_;
};

} // namespace

TEST_F(Amendment, ExampleDataSetIsShiftedSoItsLatestStayDateIsTodayKeepingTimesAndOpenStays) {
    AddStay("2008-03-01 08:30:00", "2008-05-10 17:45:00");
    AddStay("2008-03-01", "");
    AddStay("2007-12-31 23:59:59", "2008-01-02");
    Amend();
    EXPECT_EQ(Stays(), (QStringList{"2009-03-01 08:30:00|2009-05-10 17:45:00", "2009-03-01|",
                                    "2008-12-30 23:59:59|2009-01-01"}));
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(messages_.isEmpty());

    // Done once: a later day moves nothing any more.
    Amend(kToday.addDays(40));
    EXPECT_EQ(Stays().first(), "2009-03-01 08:30:00|2009-05-10 17:45:00");
}

// New York springs forward at 02:00 on 9 March 2008 and on 8 March 2009: a stay moved into
// the gap by a year keeps its 02:30, and so does one that was stored inside the gap.
TEST_F(Amendment, StayTimesMovedIntoADaylightSavingChangeKeepTheirWallClockTime) {
    const ScopedTimeZone zone("America/New_York");
    ASSERT_NE(QDateTime(QDate(2009, 3, 7), QTime(2, 30)).addDays(1).time(), QTime(2, 30))
        << "the zone has no gap here: tzdata missing?";
    AddStay("2008-03-08 02:30:00", "2008-05-10 17:45:00");
    AddStay("2008-03-09 02:30:00", "2008-04-01 00:00:00");
    Amend(platform::WallClock(QDate(2009, 5, 10), QTime(10, 15)));
    EXPECT_EQ(Stays(), (QStringList{"2009-03-08 02:30:00|2009-05-10 17:45:00",
                                    "2009-03-09 02:30:00|2009-04-01"}));
}

TEST_F(Amendment, LatestMoveInCountsWhenNoLaterMoveOutExists) {
    AddStay("2008-05-01 09:00:00", "");
    AddStay("2008-02-01", "2008-04-01");
    Amend();
    EXPECT_EQ(Stays(), (QStringList{"2009-05-10 09:00:00|", "2009-02-09|2009-04-10"}));
}

TEST_F(Amendment, CasesThatMoveNoDate) {
    struct Case {
        const char* name;
        const char* ini; // ExampleData.ini text, or null for no file
        bool dropRow;    // the data set is no example (or was amended)
        bool stays;      // the data set has a stay
        QDateTime now;
        bool waitingAfter;
    } cases[] = {
        {"switched off in ExampleData.ini", "[ExampleData]\nAmendExample=0\n", false, true, kToday,
         true},
        {"any other value lets it run", "[ExampleData]\nAmendExample=2\n", false, true,
         platform::WallClock(QDate(2008, 5, 10), QTime(1, 0)), false},
        {"no AmendExample row", nullptr, true, true, kToday, false},
        {"latest stay after today", nullptr, false, true, platform::WallClock(QDate(2008, 1, 1)),
         false},
        {"latest stay is today", nullptr, false, true,
         platform::WallClock(QDate(2008, 5, 10), QTime(23, 0)), false},
        {"no stays at all", nullptr, false, false, kToday, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn_->Execute("DELETE FROM InOut");
        conn_->Execute("DELETE FROM System WHERE sKey = 'AmendExample'");
        if (!c.dropRow)
            conn_->Execute("INSERT INTO System (sKey, sValue) VALUES ('AmendExample', '1')");
        if (c.stays)
            AddStay("2008-03-01 08:30:00", "2008-05-10 17:45:00");
        QFile::remove(ini_);
        if (c.ini) {
            QFile file(ini_);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.ini);
        }
        const QStringList before = Stays();
        Amend(c.now);
        EXPECT_EQ(Stays(), before);
        EXPECT_EQ(Waiting(), c.waitingAfter);
    }
}

TEST_F(Amendment, AnotherDeskWritingAtStartUpLeavesTheAmendmentForTheNextStart) {
    AddStay("2008-03-01 08:30:00", "2008-05-10 17:45:00");
    const int previousTimeout = db::BusyTimeoutMs();
    db::SetBusyTimeoutMs(200);
    conn_->Close();
    Open();
    {
        testing_support::OtherDesk other(path_);
        ASSERT_TRUE(other.Holding());
        Amend();
        EXPECT_EQ(conn_->TransactionLevel(), 0);
    }
    db::SetBusyTimeoutMs(previousTimeout);
    EXPECT_EQ(messages_, QStringList{BusyDataSetText()});
    EXPECT_EQ(Stays(), QStringList{"2008-03-01 08:30:00|2008-05-10 17:45:00"});
    EXPECT_TRUE(Waiting());
    Amend();
    EXPECT_EQ(Stays(), QStringList{"2009-03-01 08:30:00|2009-05-10 17:45:00"});
}

TEST_F(Amendment, SwitchedOffTouchesNoDatabaseAtAll) {
    platform::IniFile(ini_).WriteInt("ExampleData", "AmendExample", 0);
    db::ConnectionPtr none;
    db::RecordsetPtr noRecordset;
    AmendExampleData(ini_, none, noRecordset, kToday); // any use of the handles would throw
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(Amendment, ErrorOnTheWayEndsTheProcessWithNothingCommitted) {
    AddStay("2008-03-01 08:30:00", "2008-05-10 17:45:00");
    // The data layer speaks Jet SQL only; the refusing trigger goes in through SQLite itself.
    ASSERT_EQ(sqlite3_exec(conn_->Handle(),
                           "CREATE TRIGGER NoStayUpdates BEFORE UPDATE ON InOut "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    conn_->Close();
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            db::ConnectionPtr conn = db::CreateConnection();
            db::RecordsetPtr rs = db::CreateRecordset();
            ZTF::OpenDb(conn, path_);
            AmendExampleData(ini_, conn, rs, kToday);
        },
        testing::ExitedWithCode(1), "");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Open();
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Stays(), QStringList{"2008-03-01 08:30:00|2008-05-10 17:45:00"});
}
