// The rule of the previous reading: the reading of the same room and meter type in the latest
// period strictly before the period (year*100+month). The single editor, the batch editor's
// group query and the view v_ReadMeterEx must all give the same answer.
#include "meters/MeterReads.h"
#include "meters/tests/MeterFixture.h"

namespace {

struct Read {
    long type;
    int year;
    int month;
    const char* value;
};

struct PrevCase {
    const char* name;
    std::vector<Read> readings; // of room 1 besides the one of the target period
    int year, month;            // the target period; meter type 1
    const char* value;          // the previous reading as shown, "" for none
    const char* period;
};

class PreviousReading : public MeterFixture {};

} // namespace

TEST_F(PreviousReading, EditorBatchAndViewFollowOneRule) {
    const std::vector<PrevCase> cases = {
        {"no earlier reading (only another room's)", {}, 2006, 3, "", ""},
        {"an earlier period", {{1, 2006, 1, "100.5"}}, 2006, 3, "100.5000", "2006-01"},
        {"a later period is never shown", {{1, 2006, 5, "300"}}, 2006, 3, "", ""},
        {"the same period of another meter type", {{2, 2006, 3, "77"}}, 2006, 3, "", ""},
        {"another meter type of an earlier period", {{2, 2006, 2, "77"}}, 2006, 3, "", ""},
        {"a gap of months takes the latest before",
         {{1, 2005, 6, "10"}, {1, 2005, 9, "20"}, {1, 2006, 7, "90"}},
         2006,
         3,
         "20.0000",
         "2005-09"},
        {"a year boundary",
         {{1, 2005, 12, "1234.5"}, {1, 2006, 2, "1300"}},
         2006,
         1,
         "1,234.5000",
         "2005-12"},
    };
    for (const PrevCase& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM ReadMeter");
        for (const Read& r : c.readings)
            Reading(1, r.type, r.year, r.month, r.value);
        Reading(2, 1, 2006, 1, "55"); // room 2 is read in every case
        const long period = Period(c.year, c.month);
        const long current = Reading(1, 1, c.year, c.month, "999");

        const std::optional<PrevReading> single = FindPrevReading(1, 1, period);
        EXPECT_EQ(single ? single->value : QString(), QString::fromUtf8(c.value));
        EXPECT_EQ(single ? single->period : QString(), QString::fromUtf8(c.period));

        const QHash<long, QString> group = FindPrevReadings(1, period, "1,3");
        EXPECT_EQ(group.value(1), QString::fromUtf8(c.value));
        EXPECT_FALSE(group.contains(3));

        QString viewValue, viewPeriod;
        WalkSharedQuery(QString("SELECT * FROM v_ReadMeterEx WHERE nID=%1").arg(current),
                        [&](const db::RecordsetPtr& rs) {
                            viewValue = ReadingText(rs, "decPrevValue");
                            if (!rs->GetCollect("nPrevYear").IsNull())
                                viewPeriod = PrevPeriodText(rs->GetCollect("nPrevYear").ToInt32(),
                                                            rs->GetCollect("nPrevMonth").ToInt32());
                        });
        EXPECT_EQ(viewValue, QString::fromUtf8(c.value));
        EXPECT_EQ(viewPeriod, QString::fromUtf8(c.period));
    }
}

TEST_F(PreviousReading, PeriodOrRoomThatNamesNoRowHasNoPreviousReading) {
    Reading(1, 1, 2006, 1, "100");
    EXPECT_FALSE(FindPrevReading(1, 1, 99));
    EXPECT_FALSE(FindPrevReading(1, 1, -1));
    EXPECT_FALSE(FindPrevReading(-1, 1, 3));
    EXPECT_TRUE(FindPrevReadings(1, 99, "1").isEmpty());
    EXPECT_TRUE(shown.empty());
}

TEST(MeterDifference, TurnsOverAtThePowerOfTenAboveTheLargerReading) {
    struct Case {
        const char* current;
        const char* previous;
        const char* difference;
    };
    for (const Case& c :
         {Case{"120", "100", "20"}, Case{"5", "9,990", "15"}, Case{"100.0000", "100.0000", "0"},
          Case{"1,234.5000", "1,000", "234.5"}, Case{"12,000", "9,000", "3,000"},
          Case{"0.25", "0.1", "0.15"}, Case{"300", "", ""}, Case{"", "300", ""}}) {
        SCOPED_TRACE(std::string(c.current) + " after " + c.previous);
        EXPECT_EQ(MeterDifferenceText(QString::fromUtf8(c.current), QString::fromUtf8(c.previous)),
                  QString::fromUtf8(c.difference));
    }
}
