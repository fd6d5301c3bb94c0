#include "outside/excel/FormatCode.h"

#include <QDate>
#include <cmath>

namespace excel::format {
namespace {

// The last day the spreadsheet can show, 9999-12-31, as a serial of the 1900 system.
constexpr double kLastSerial = 2958466.0;

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
const char16_t kWeekdaysCn[] = u"日一二三四五六";

QString Padded(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

struct Moment {
    int year = 1900, month = 1, day = 0;
    int weekday = 0; // 0 Sunday
    qint64 totalSeconds = 0;
    int hour = 0, minute = 0, second = 0;
    qint64 subUnits = 0; // of 10^subSecondDigits a second
};

// The serial's date in the workbook's system. The 1900 system counts 1900-02-29, a day that
// never was, as serial 60, and serial 0 as 1900-01-00, as the spreadsheet shows them.
void SetDate(Moment& m, qint64 days, bool date1904) {
    if (date1904) {
        const QDate d = QDate(1904, 1, 1).addDays(days);
        m.year = d.year();
        m.month = d.month();
        m.day = d.day();
        m.weekday = static_cast<int>((days + 5) % 7);
        return;
    }
    m.weekday = static_cast<int>((days + 6) % 7);
    if (days == 0) {
        m.year = 1900, m.month = 1, m.day = 0;
        return;
    }
    if (days == 60) {
        m.year = 1900, m.month = 2, m.day = 29;
        return;
    }
    const QDate d =
        days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    m.year = d.year();
    m.month = d.month();
    m.day = d.day();
}

} // namespace

QString RenderDate(const Section& sec, double serial, bool date1904) {
    if (!(serial >= 0) || serial >= kLastSerial)
        return QStringLiteral("########"); // what the spreadsheet shows for no valid date
    // Rounded once to the finest unit shown (a second, or its tenths to thousandths); every
    // part is then cut from that, so 10:30:59 shows as 10:30 in "hh:mm".
    qint64 unitsPerSecond = 1;
    for (int i = 0; i < sec.subSecondDigits; ++i)
        unitsPerSecond *= 10;
    const qint64 unitsPerDay = 86400 * unitsPerSecond;
    const qint64 units = std::llround(serial * static_cast<double>(unitsPerDay));
    Moment m;
    SetDate(m, units / unitsPerDay, date1904);
    const qint64 ofDay = units % unitsPerDay;
    const qint64 secondsOfDay = ofDay / unitsPerSecond;
    m.subUnits = ofDay % unitsPerSecond;
    m.totalSeconds = units / unitsPerSecond;
    m.hour = static_cast<int>(secondsOfDay / 3600);
    m.minute = static_cast<int>(secondsOfDay / 60 % 60);
    m.second = static_cast<int>(secondsOfDay % 60);
    const int hour12 = m.hour % 12 == 0 ? 12 : m.hour % 12;
    const int hour = sec.hasAmPm ? hour12 : m.hour;

    QString out;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
        case Tok::Literal:
            out += t.text;
            break;
        case Tok::Year2:
            out += Padded(m.year % 100, 2);
            break;
        case Tok::Year4:
            out += Padded(m.year, 4);
            break;
        case Tok::Month:
            out += QString::number(m.month);
            break;
        case Tok::Month2:
            out += Padded(m.month, 2);
            break;
        case Tok::MonthAbbr:
            out += QLatin1String(kMonthNames[m.month - 1], 3);
            break;
        case Tok::MonthName:
            out += QLatin1String(kMonthNames[m.month - 1]);
            break;
        case Tok::MonthLetter:
            out += QLatin1Char(kMonthNames[m.month - 1][0]);
            break;
        case Tok::Day:
            out += QString::number(m.day);
            break;
        case Tok::Day2:
            out += Padded(m.day, 2);
            break;
        case Tok::DayAbbr:
            out += QLatin1String(kDayNames[m.weekday], 3);
            break;
        case Tok::DayName:
            out += QLatin1String(kDayNames[m.weekday]);
            break;
        case Tok::WeekdayShort:
            out += QChar(kWeekdaysCn[m.weekday]);
            break;
        case Tok::WeekdayLong:
            out += QStringLiteral("星期") + QChar(kWeekdaysCn[m.weekday]);
            break;
        case Tok::Hour:
            out += QString::number(hour);
            break;
        case Tok::Hour2:
            out += Padded(hour, 2);
            break;
        case Tok::Minute:
            out += QString::number(m.minute);
            break;
        case Tok::Minute2:
            out += Padded(m.minute, 2);
            break;
        case Tok::Second:
            out += QString::number(m.second);
            break;
        case Tok::Second2:
            out += Padded(m.second, 2);
            break;
        case Tok::SubSecond:
            out += QLatin1Char('.') + Padded(m.subUnits, sec.subSecondDigits).left(t.width);
            break;
        case Tok::AmPm:
            out += m.hour < 12 ? t.text : t.text2;
            break;
        case Tok::ElapsedHours:
            out += Padded(m.totalSeconds / 3600, t.width);
            break;
        case Tok::ElapsedMinutes:
            out += Padded(m.totalSeconds / 60, t.width);
            break;
        case Tok::ElapsedSeconds:
            out += Padded(m.totalSeconds, t.width);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace excel::format
