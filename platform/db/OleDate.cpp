#include "platform/db/OleDate.h"

#include "platform/WallClock.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

// Calendar arithmetic only: local-time QDateTime conversions would consult the time zone
// on every call.
DATE OleDateOf(QDate date, QTime time) {
    const qint64 days = kEpoch.daysTo(date);
    const double fraction = time.msecsSinceStartOfDay() / double(kMsPerDay);
    // OLE dates before the epoch keep the time as a positive fraction behind a negative day.
    return days >= 0 ? days + fraction : days - fraction;
}

} // namespace

std::pair<QDate, QTime> WallClockOfOleDate(DATE date) {
    double whole = std::trunc(date);
    const double fraction = std::fabs(date - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += date < 0 ? -1 : 1;
    }
    return {kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms))};
}

DATE AddCalendarDays(DATE date, qint64 days) {
    const auto [d, t] = WallClockOfOleDate(date);
    return OleDateOf(d.addDays(days), t);
}

DATE OleDateFromDateTime(const QDateTime& dateTime) {
    return OleDateOf(dateTime.date(), dateTime.time());
}

QDateTime DateTimeFromOleDate(DATE date) {
    const auto [d, t] = WallClockOfOleDate(date);
    return platform::WallClock(d, t);
}

QString StorageTextOfDate(DATE date) {
    const auto [d, t] = WallClockOfOleDate(date);
    const int year = d.year();
    if (year < 0 || year > 9999)
        return QStringLiteral("%1-%2-%3 %4:%5:%6")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(t.hour(), 2, 10, QLatin1Char('0'))
            .arg(t.minute(), 2, 10, QLatin1Char('0'))
            .arg(t.second(), 2, 10, QLatin1Char('0'));
    // Written digit by digit: every date cell of a list passes here.
    char16_t text[19];
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, d.month(), 2);
    text[7] = u'-';
    put(8, d.day(), 2);
    text[10] = u' ';
    put(11, t.hour(), 2);
    text[13] = u':';
    put(14, t.minute(), 2);
    text[16] = u':';
    put(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString DisplayTextOfDate(DATE date) {
    const QString full = StorageTextOfDate(date);
    return full.endsWith(QLatin1String(" 00:00:00")) ? full.left(10) : full;
}

namespace {

// The stored form "YYYY-MM-DD HH:MM:SS", read without the general pattern: every date of a
// query passes here. Nothing when the text has another form.
std::optional<DATE> ParseStorageText(const QString& text) {
    if (text.size() != 19)
        return std::nullopt;
    const QChar* c = text.constData();
    auto number = [c](int at, int digits, int& value) {
        value = 0;
        for (int i = at; i < at + digits; ++i) {
            const char16_t u = c[i].unicode();
            if (u < u'0' || u > u'9')
                return false;
            value = value * 10 + (u - u'0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (c[4] != u'-' || c[7] != u'-' || c[10] != u' ' || c[13] != u':' || c[16] != u':' ||
        !number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) ||
        !number(14, 2, mi) || !number(17, 2, s))
        return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return OleDateOf(date, time);
}

} // namespace

std::optional<DATE> ParseDateText(const QString& text) {
    if (const std::optional<DATE> stored = ParseStorageText(text))
        return stored;
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?\s*$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return OleDateOf(d, t);
}

std::optional<DATE> ParseSqlDateText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (const std::optional<DATE> date = ParseDateText(trimmed))
        return date;
    // Jet reads a date with slashes and the year last as month/day/year.
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = us.match(trimmed);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return OleDateOf(d, t);
}

} // namespace db
