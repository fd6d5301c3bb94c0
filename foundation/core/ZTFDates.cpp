// ZTF: dates and months.
#include "foundation/core/ZTF.h"

#include "platform/WallClock.h"

#include <cmath>
#include <optional>

namespace {

using WallClock = std::pair<QDate, QTime>;

// Days from a to b with the time of day as a fraction; by calendar, so a change of daylight
// saving time in between does not move the result.
double DaysBetween(const WallClock& a, const WallClock& b) {
    return static_cast<double>(a.first.daysTo(b.first)) +
           (b.second.msecsSinceStartOfDay() - a.second.msecsSinceStartOfDay()) / 86400000.0;
}

// The stored date and time as they stand, never through local time (where a time inside a
// daylight-saving gap would move by an hour).
std::optional<WallClock> StoredDate(const db::Variant& v) {
    if (v.IsNull() || v.IsEmpty())
        return std::nullopt;
    try {
        const WallClock at = db::WallClockOfOleDate(v.ToDate());
        if (at.first.isValid() && at.second.isValid())
            return at;
    } catch (const db::ComError&) {
    }
    return std::nullopt;
}

} // namespace

long ZTF::DateToLong(const QDateTime& date) {
    const QDate d = date.date();
    return d.year() * 10000L + d.month() * 100L + d.day();
}

int ZTF::CmpDate(QDateTime a, QDateTime b) {
    const QDate x = a.date(), y = b.date();
    return x < y ? -1 : (x > y ? 1 : 0);
}

int ZTF::GetMonthMaxDay(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2: {
        if (year < 100)
            year += year < 60 ? 2000 : 1900;
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        return leap ? 29 : 28;
    }
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
    }
}

void ZTF::NextMonth(int& year, int& month, int& day, int count) {
    for (int i = 0; i < count; ++i) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    day = qMin(day, GetMonthMaxDay(year, month));
}

void ZTF::PrevMonth(int& year, int& month, int& day, int count) {
    for (int i = 0; i < count; ++i) {
        if (--month < 1) {
            month = 12;
            --year;
        }
    }
    day = qMin(day, GetMonthMaxDay(year, month));
}

void ZTF::DateTimeAddMonths(QDateTime& date, int months) {
    int year = date.date().year();
    const int month = date.date().month();
    int index = month + months - 1; // zero-based month
    if (index >= 12) {
        year += index / 12;
        index %= 12;
    } else if (index < 0) {
        const int m = month + months;
        year += m / 12 - 1;
        index = m % 12 + 11;
    }
    const int day = qMin(date.date().day(), GetMonthMaxDay(year, index + 1));
    date = platform::WallClock(QDate(year, index + 1, day));
}

int ZTF::GetMonthUseDays(int year, int month, const db::Variant& from, const db::Variant& to) {
    WallClock start{QDate(year, month, 1), QTime(0, 0)};
    if (const auto f = StoredDate(from); f && DaysBetween(start, *f) > 0)
        start = *f;
    int nextYear = year, nextMonth = month, day = 1;
    NextMonth(nextYear, nextMonth, day, 1);
    WallClock end{QDate(nextYear, nextMonth, 1), QTime(0, 0)};
    if (const auto t = StoredDate(to); t && DaysBetween(*t, end) > 0)
        end = *t;
    return static_cast<int>(std::trunc(DaysBetween(start, end)));
}
