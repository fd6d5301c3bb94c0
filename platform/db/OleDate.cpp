#include "platform/db/OleDate.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace db {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
} // namespace

DATE OleDateFromDateTime(const QDateTime& dateTime) {
    const qint64 days = kEpoch.daysTo(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / double(kMsPerDay);
    // OLE dates before the epoch keep the time as a positive fraction behind a negative day.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DateTimeFromOleDate(DATE date) {
    double whole = std::trunc(date);
    double fraction = std::fabs(date - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += date < 0 ? -1 : 1;
    }
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString StorageTextOfDate(DATE date) {
    const QDateTime dt = DateTimeFromOleDate(date);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DisplayTextOfDate(DATE date) {
    const QDateTime dt = DateTimeFromOleDate(date);
    const QTime t = dt.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
    return OleDateFromDateTime(QDateTime(d, t));
}

} // namespace db
