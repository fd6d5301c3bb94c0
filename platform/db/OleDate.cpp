#include "platform/db/OleDate.h"

#include <QRegularExpression>
#include <QTimeZone>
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

std::pair<QDate, QTime> DateAndTimeOf(DATE date) {
    double whole = std::trunc(date);
    const double fraction = std::fabs(date - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += date < 0 ? -1 : 1;
    }
    return {kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms))};
}

} // namespace

DATE OleDateFromDateTime(const QDateTime& dateTime) {
    return OleDateOf(dateTime.date(), dateTime.time());
}

QDateTime DateTimeFromOleDate(DATE date) {
    const auto [d, t] = DateAndTimeOf(date);
    return QDateTime(d, t);
}

QString StorageTextOfDate(DATE date) {
    const auto [d, t] = DateAndTimeOf(date);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString DisplayTextOfDate(DATE date) {
    const QString full = StorageTextOfDate(date);
    return full.endsWith(QLatin1String(" 00:00:00")) ? full.left(10) : full;
}

std::optional<DATE> ParseDateText(const QString& text) {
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

} // namespace db
