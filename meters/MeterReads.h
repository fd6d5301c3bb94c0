#pragma once
// What the reading editors read of the readings on the shared recordset: periods, the previous
// reading of a room (the reading of the same room and meter type in the latest period strictly
// before the period, periods compared as year*100+month) and the texts they are shown as.
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// Runs the query on the shared recordset, hands every row to `row` and closes it. A database
// error ends the process after its message.
void WalkSharedQuery(const QString& sql, const std::function<void(const db::RecordsetPtr&)>& row);

// nYear*100+nMonth of the period; empty when the id names no period.
std::optional<int> PeriodKeyOf(long nPeriodID);

// A stored reading as the lists show it: its stored decimals, thousands separators.
QString ReadingText(const db::RecordsetPtr& rs, const char* field);
// A typed or loaded reading as the table takes it: without thousands separators.
QString WithoutSeparators(QString text);
QString PeriodText(int nYear, int nMonth);     // "2006-03"
QString PrevPeriodText(int nYear, int nMonth); // "%4d-%02d"

struct PrevReading {
    QString value;
    QString period;
};

// The previous reading of one room; empty when there is none, or when the room or the period
// names no row.
std::optional<PrevReading> FindPrevReading(long nRoomID, long nMeterTypeID, long nPeriodID);

// The previous readings of the rooms of one group (ids joined by ","), by room id.
QHash<long, QString> FindPrevReadings(long nMeterTypeID, long nPeriodID, const QString& roomList);

// The consumption from the previous to the current reading (texts as shown), through
// ZTComputeMeterReadDiff; a meter turns over at the power of ten above its larger reading's
// whole digits (a meter that showed 9990 and now shows 5 used 15). Empty without a previous
// reading.
QString MeterDifferenceText(const QString& current, const QString& previous);
