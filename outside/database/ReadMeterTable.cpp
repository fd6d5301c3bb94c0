/*
 * Writes meter readings, keeping one row for a period, meter type and room: adding looks for that
 * row first and updates it if found. Later edits and deletions go by the reading's id.
 */
#include "outside/database/ReadMeterTable.h"

namespace {
const QString kValue = QStringLiteral("本次读数");
} // namespace

int CReadMeterTable::Add(long& nID, long nPeriodID, long nMeterTypeID, long nRoomID,
                         QString sValue) {
    WriteScope scope(*this);
    db::Decimal value;
    // The text becomes a Decimal before the readings are queried, so input such as "12o" is
    // refused without touching a row.
    if (!RequireRow(1, QStringLiteral("读取年月"), "ReadMeterPeriod", nPeriodID) ||
        !RequireRow(2, QStringLiteral("仪表类型"), "MeterType", nMeterTypeID) ||
        !RequireRow(4, QStringLiteral("房间"), "Room", nRoomID) ||
        !RequireDecimal(3, kValue, sValue, Precision, Scale, false, value))
        return 0;
    // All columns are selected because this same recordset is then written, either as a new row or
    // as the one found.
    db::RecordsetPtr rs =
        Query(QStringLiteral("SELECT * FROM ReadMeter WHERE nPeriodID=%1 AND nMeterTypeID=%2 "
                             "AND nRoomID=%3")
                  .arg(nPeriodID)
                  .arg(nMeterTypeID)
                  .arg(nRoomID));
    const bool adding = rs->adoEOF;
    long id = adding ? -1 : GetID(rs, "nID");
    // A row that was found already holds these three ids, as they were the search condition; only
    // its value changes.
    if (adding) {
        rs->AddNew();
        rs->PutCollect("nPeriodID", db::Variant(nPeriodID));
        rs->PutCollect("nMeterTypeID", db::Variant(nMeterTypeID));
        rs->PutCollect("nRoomID", db::Variant(nRoomID));
    }
    rs->PutCollect("decValue", db::Variant(value));
    Store(rs, adding, id);
    scope.Commit();
    // nID is set last, so a refused reading leaves the caller's id unchanged.
    nID = id;
    return 1;
}

int CReadMeterTable::EditReadValue(long nID, QString sValue) {
    WriteScope scope(*this);
    db::RecordsetPtr rs = OpenTarget("ReadMeter", false, nID, QStringLiteral("读数"));
    db::Decimal value;
    if (!rs || !RequireDecimal(3, kValue, sValue, Precision, Scale, false, value))
        return 0;
    rs->PutCollect("decValue", db::Variant(value));
    Store(rs, false, nID);
    scope.Commit();
    return 1;
}

int CReadMeterTable::Delete(long nID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的读数"), "ReadMeter", nID))
        return 0;
    Execute(QStringLiteral("DELETE FROM ReadMeter WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
