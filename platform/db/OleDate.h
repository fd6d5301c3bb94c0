#pragma once
// Dates as OLE Automation keeps them: days since 30 December 1899 as a double, the time of day
// in the fraction. Also the one text form the data layer stores dates in.
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {

using DATE = double;

// The date and time the value reads, whatever its zone.
DATE OleDateFromDateTime(const QDateTime& dateTime);
// A wall-clock value (platform/WallClock.h).
QDateTime DateTimeFromOleDate(DATE date);

// The calendar day and the wall-clock time a date holds, read without local time: a stored
// time that falls into a daylight-saving gap stays as it is.
std::pair<QDate, QTime> WallClockOfOleDate(DATE date);
// The same wall-clock time, days calendar days later (earlier when negative).
DATE AddCalendarDays(DATE date, qint64 days);

// "YYYY-MM-DD HH:MM:SS": how every date is stored.
QString StorageTextOfDate(DATE date);
// "yyyy-mm-dd", followed by " hh:mm:ss" only when the time is not midnight.
QString DisplayTextOfDate(DATE date);
// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]", "yyyy/m/d" and the ISO "T" form.
std::optional<DATE> ParseDateText(const QString& text);
// What Jet SQL reads as a date (a #date# literal, a text compared with a date): the forms of
// ParseDateText, and month/day/year "m/d/yyyy [h:mm[:ss]]"; blanks around it are allowed.
std::optional<DATE> ParseSqlDateText(const QString& text);

} // namespace db
