#include "foundation/core/ZTF.h"
#include "platform/WallClock.h"
#include "platform/testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

QDateTime At(int y, int m, int d, int h = 0, int min = 0) {
    return platform::WallClock(QDate(y, m, d), QTime(h, min));
}

TEST(ZTFDates, MonthLengthsTakeTwoDigitYearsAsTheNineteenHundredsOrTwoThousands) {
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {
        {0, 2, 29},    {99, 2, 28},    {59, 2, 28},    {60, 2, 29},   {1900, 2, 28}, {2000, 2, 29},
        {2004, 2, 29}, {2006, 2, 28},  {-4, 2, 29},    {2006, 1, 31}, {2006, 4, 30}, {2006, 6, 30},
        {2006, 9, 30}, {2006, 11, 30}, {2006, 12, 31}, {2000, 13, 0}, {2000, 0, 0},  {2000, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTF::GetMonthMaxDay(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(ZTFDates, NextAndPrevMonthCrossYearsAndClampTheDay) {
    struct Case {
        bool next;
        int y, m, d, count;
        int ey, em, ed;
    };
    const Case cases[] = {
        {true, 2005, 12, 31, 2, 2006, 2, 28}, {false, 2006, 3, 31, 1, 2006, 2, 28},
        {true, 2006, 1, 15, 12, 2007, 1, 15}, {false, 2006, 1, 31, 1, 2005, 12, 31},
        {true, 2006, 2, 31, 0, 2006, 2, 28},  {false, 2006, 4, 31, -3, 2006, 4, 30},
        {true, 2003, 11, 30, 3, 2004, 2, 29},
    };
    for (const Case& c : cases) {
        int y = c.y, m = c.m, d = c.d;
        if (c.next)
            ZTF::NextMonth(y, m, d, c.count);
        else
            ZTF::PrevMonth(y, m, d, c.count);
        EXPECT_EQ(QString("%1-%2-%3").arg(y).arg(m).arg(d),
                  QString("%1-%2-%3").arg(c.ey).arg(c.em).arg(c.ed))
            << (c.next ? "next " : "prev ") << c.y << "-" << c.m << "-" << c.d << " by " << c.count;
    }
}

TEST(ZTFDates, AddingMonthsClampsTheDayAndDropsTheTime) {
    struct Case {
        QDateTime from;
        int months;
        QDateTime expected;
    };
    const Case cases[] = {
        {At(2006, 1, 31, 13, 5), 1, At(2006, 2, 28)}, {At(2004, 1, 31), 1, At(2004, 2, 29)},
        {At(2020, 1, 15), -13, At(2018, 12, 15)},     {At(2006, 12, 1), 1, At(2007, 1, 1)},
        {At(2006, 1, 1), -1, At(2005, 12, 1)},        {At(2006, 3, 31), -1, At(2006, 2, 28)},
        {At(2006, 5, 20, 8), 0, At(2006, 5, 20)},     {At(2006, 1, 10), 24, At(2008, 1, 10)},
        {At(2006, 1, 10), -12, At(2005, 1, 10)},      {At(2006, 12, 10), -12, At(2005, 12, 10)},
        {At(2006, 6, 10), -30, At(2003, 12, 10)},
    };
    for (const Case& c : cases) {
        QDateTime date = c.from;
        ZTF::DateTimeAddMonths(date, c.months);
        EXPECT_EQ(date, c.expected)
            << c.from.toString(Qt::ISODate).toStdString() << " + " << c.months;
    }
}

// Santiago's clocks skip midnight of 8 September 2024. A date a caller made in local time comes
// back as the same day at midnight, a reading the system keeps like any other.
TEST(ZTFDates, AddingMonthsOntoAMidnightTheZoneSkipsGivesThatMidnight) {
    const ScopedTimeZone zone("America/Santiago");
    ASSERT_TRUE(ZoneSkips(QDate(2024, 9, 8), QTime(0, 0))) << "tzdata missing?";
    for (const QDateTime& from : {At(2024, 8, 8, 10), QDateTime(QDate(2024, 8, 8), QTime(10, 0))}) {
        QDateTime date = from;
        ZTF::DateTimeAddMonths(date, 1);
        EXPECT_EQ(date, At(2024, 9, 8)) << from.toString(Qt::ISODate).toStdString();
    }
}

TEST(ZTFDates, DaysOfAMonthInsideARange) {
    const db::Variant none = db::Variant::Null();
    struct Case {
        const char* what;
        db::Variant from, to;
        int days;
    };
    const Case cases[] = {
        {"from the 15th, open", db::Variant(At(2006, 3, 15)), none, 17},
        {"15th to 20th", db::Variant(At(2006, 3, 15)), db::Variant(At(2006, 3, 20)), 5},
        {"range around the month", db::Variant(At(2006, 2, 1)), db::Variant(At(2006, 4, 1)), 31},
        {"ends before the month", db::Variant(At(2006, 1, 1)), db::Variant(At(2006, 2, 1)), -28},
        {"starts after the month", db::Variant(At(2006, 4, 5)), none, -4},
        {"time of day cuts a day", db::Variant(At(2006, 3, 30, 12)), none, 1},
        {"no date in from: the whole month", none, none, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTF::GetMonthUseDays(2006, 3, c.from, c.to), c.days) << c.what;
}

// Stored times inside the hour that daylight saving skips (New York, 9 March 2008 02:00)
// count as they stand: through local time, 02:30 would read as 03:30 and lose a day here.
TEST(ZTFDates, DaysOfAMonthCountStoredTimesInADaylightSavingGapAsTheyStand) {
    const ScopedTimeZone zone("America/New_York");
    ASSERT_NE(QDateTime(QDate(2008, 3, 8), QTime(2, 30)).addDays(1).time(), QTime(2, 30))
        << "the zone has no gap here: tzdata missing?";
    auto stored = [](const char* text) {
        return db::Variant::FromDate(*db::ParseDateText(QString::fromLatin1(text)));
    };
    EXPECT_EQ(
        ZTF::GetMonthUseDays(2008, 3, stored("2008-03-09 02:30:00"), stored("2008-03-10 03:00:00")),
        1);
    EXPECT_EQ(
        ZTF::GetMonthUseDays(2008, 3, stored("2008-03-08 03:00:00"), stored("2008-03-09 02:30:00")),
        0);
    EXPECT_EQ(
        ZTF::GetMonthUseDays(2008, 3, stored("2008-03-01 00:00:00"), stored("2008-03-09 02:30:00")),
        8);
}

TEST(ZTFDates, CompareAndNumberDatesByDay) {
    EXPECT_EQ(ZTF::CmpDate(At(2006, 3, 9, 8), At(2006, 3, 9, 23, 59)), 0);
    EXPECT_EQ(ZTF::CmpDate(At(2006, 3, 8, 23, 59), At(2006, 3, 9)), -1);
    EXPECT_EQ(ZTF::CmpDate(At(2007, 1, 1), At(2006, 12, 31, 23)), 1);
    EXPECT_EQ(ZTF::DateToLong(At(2006, 3, 9, 17)), 20060309);
}

} // namespace
