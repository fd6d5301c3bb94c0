#include "platform/WallClock.h"

#include <QDateTimeEdit>

namespace platform {

QDateTime WallClock(QDate date, QTime time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime WallClock(const QDateTime& value) {
    return WallClock(value.date(), value.time());
}

QDateTime WallClockNow() {
    return WallClock(QDateTime::currentDateTime());
}

void KeepWallClock(QDateTimeEdit& picker) {
    picker.setTimeSpec(Qt::UTC);
}

} // namespace platform
