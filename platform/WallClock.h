#pragma once
// Dates and times as the data set keeps them: what a wall clock reads, with no zone. A
// QDateTime in local time cannot hold a reading that daylight saving skips (02:30 on the day
// the clocks go forward, or midnight where the change is made then): Qt makes it invalid or
// moves it by an hour. Every date and time of the system is therefore carried as a QDateTime in
// UTC, which skips nothing, and no reading is ever turned through the machine's zone.
#include <QDateTime>

class QDateTimeEdit;

namespace platform {

QDateTime WallClock(QDate date, QTime time = QTime(0, 0));
// The date and time that value reads, whatever its zone (also inside a gap, where the local
// value itself is invalid).
QDateTime WallClock(const QDateTime& value);
// What the machine's clock reads now.
QDateTime WallClockNow();

// Makes a date or date-time picker show and give wall-clock values.
void KeepWallClock(QDateTimeEdit& picker);

} // namespace platform
