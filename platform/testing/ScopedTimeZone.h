#pragma once
// Runs the code of a scope under another time zone (the TZ variable) and puts the old one
// back, so that date arithmetic can be tested where daylight saving starts and ends.
#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>
#include <ctime>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool had_;
    QByteArray old_;
};

// Whether the zone in force skips that wall-clock time. A test of a gap checks it first: without
// the zone data every zone is UTC and has none.
inline bool ZoneSkips(QDate date, QTime time) {
    return !QDateTime(date, time).isValid();
}
