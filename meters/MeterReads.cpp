/*
 * Reads periods and meter readings from the database and turns them into the texts and differences
 * that the editors show. WalkSharedQuery runs on a single recordset held in the global state, so a
 * row callback must not start another walk. Both searches for earlier readings first turn the
 * period id into one number through PeriodKeyOf, which lets SQL compare months across year ends.
 */
#include "meters/MeterReads.h"

#include "estate/editors/EstateRecord.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"

#include <algorithm>

// The callback gets the shared recordset itself, placed on the current row; it should read fields
// and leave the position alone, since the loop moves it. With no rows it is not called, which is
// how callers notice a missing row.
void WalkSharedQuery(const QString& sql, const std::function<void(const db::RecordsetPtr&)>& row) {
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    OrFatal([&] {
        rs->Open(sql, state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        for (; !rs->adoEOF; rs->MoveNext())
            row(rs);
        rs->Close();
    });
}

// March 2006 gives 200603. December 2005 (200512) sorts below January 2006 (200601), as the
// comparisons need.
std::optional<int> PeriodKeyOf(long nPeriodID) {
    std::optional<int> key;
    if (nPeriodID < 1)
        return key;
    ReadEstateRecord("ReadMeterPeriod", nPeriodID, [&](const db::RecordsetPtr& rs) {
        key = rs->GetCollect("nYear").ToInt32() * 100 + rs->GetCollect("nMonth").ToInt32();
    });
    return key;
}

QString ReadingText(const db::RecordsetPtr& rs, const char* field) {
    return GetCollectDecimalStr(rs, field, -1, false, true);
}

QString WithoutSeparators(QString text) {
    return text.remove(QLatin1Char(','));
}

QString PeriodText(int nYear, int nMonth) {
    return QString::asprintf("%04d-%02d", nYear, nMonth);
}

// Pads the year with blanks where PeriodText uses zeros: year 987 gives " 987-03" here and
// "0987-03" there. Four-digit years look the same in both.
QString PrevPeriodText(int nYear, int nMonth) {
    return QString::asprintf("%4d-%02d", nYear, nMonth);
}

std::optional<PrevReading> FindPrevReading(long nRoomID, long nMeterTypeID, long nPeriodID) {
    std::optional<PrevReading> found;
    const std::optional<int> key = PeriodKeyOf(nPeriodID);
    if (!key || nRoomID < 1)
        return found;
    // The bound is exclusive: for key 200601 a reading of 200512 qualifies and one of 200601 does
    // not.
    WalkSharedQuery(QString::asprintf("SELECT TOP 1 * FROM v_ReadMeter WHERE nRoomID=%ld AND "
                                      "nMeterTypeID=%ld AND nYear*100+nMonth<%d ORDER BY "
                                      "nYear*100+nMonth DESC",
                                      nRoomID, nMeterTypeID, *key),
                    [&](const db::RecordsetPtr& rs) {
                        found = PrevReading{ReadingText(rs, "decValue"),
                                            PrevPeriodText(rs->GetCollect("nYear").ToInt32(),
                                                           rs->GetCollect("nMonth").ToInt32())};
                    });
    return found;
}

QHash<long, QString> FindPrevReadings(long nMeterTypeID, long nPeriodID, const QString& roomList) {
    QHash<long, QString> values;
    const std::optional<int> key = PeriodKeyOf(nPeriodID);
    // An empty list would leave "IN ()", which is not valid SQL.
    if (!key || roomList.isEmpty())
        return values;
    // Each room's latest reading before the period, found through the (room, meter type)
    // index: one look per room instead of a latest month joined back to the readings.
    const QString sql = QString::asprintf(
        "SELECT ReadMeter.nRoomID, ReadMeter.decValue FROM ReadMeter WHERE ReadMeter.nID IN "
        "(SELECT (SELECT TOP 1 Earlier.nID FROM ReadMeter AS Earlier INNER JOIN ReadMeterPeriod "
        "AS EarlierPeriod ON Earlier.nPeriodID=EarlierPeriod.nID WHERE Earlier.nRoomID=Room.nID "
        "AND Earlier.nMeterTypeID=%ld AND EarlierPeriod.nYear*100+EarlierPeriod.nMonth<%d ORDER BY "
        "EarlierPeriod.nYear*100+EarlierPeriod.nMonth DESC, Earlier.nID DESC) FROM Room WHERE "
        "Room.nID IN (%s))",
        nMeterTypeID, *key, roomList.toLatin1().constData());
    // Rooms without an earlier reading get no entry. If a room has two readings in its latest
    // month, the one with the higher id is taken.
    WalkSharedQuery(sql, [&](const db::RecordsetPtr& rs) {
        values.insert(rs->GetCollect("nRoomID").ToInt32(), ReadingText(rs, "decValue"));
    });
    return values;
}

QString MeterDifferenceText(const QString& current, const QString& previous) {
    if (current.trimmed().isEmpty() || previous.trimmed().isEmpty())
        return QString();
    const double larger =
        std::max(WithoutSeparators(current).toDouble(), WithoutSeparators(previous).toDouble());
    // Counts whole digits only: 12345.6 is cut to 12345, which has 5 digits, and the full scale
    // becomes "100000". Two zero readings count as one digit and give "10".
    const int digits = static_cast<int>(QString::number(static_cast<qint64>(larger)).size());
    const QString fullScale = QLatin1Char('1') + QString(digits, QLatin1Char('0'));
    const double difference = ZTComputeMeterReadDiff(current, previous, fullScale);
    // Fixed notation with four decimals rounds off binary noise, such as 0.30000000000000004, and
    // keeps exponents out of the text to be parsed.
    const std::optional<db::Decimal> value =
        db::Decimal::Parse(QString::number(difference, 'f', 4));
    return value ? DecimalToStr(*value, -1, true, true) : QString();
}
