/*
 * Finds or creates the row of a year and month, and removes a period that no reading uses.
 */
#include "outside/database/ReadMeterPeriodTable.h"

int CReadMeterPeriodTable::Obtain(long& nID, int nYear, int nMonth) {
    WriteScope scope(*this);
    if (nYear < 1900 || nYear > 9999)
        return Refuse(1, QStringLiteral("读取年份必须在1900到9999之间。"));
    if (nMonth < 1 || nMonth > 12)
        return Refuse(2, QStringLiteral("读取月份必须在1到12之间。"));
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT nID FROM ReadMeterPeriod WHERE nYear=%1 AND "
                                               "nMonth=%2 ORDER BY nID")
                                    .arg(nYear)
                                    .arg(nMonth));
    // Should a month have several rows, ORDER BY makes the lowest id win. With no row, id is -1
    // and the branch below inserts one.
    long id = rs->adoEOF ? -1 : GetID(rs, "nID");
    rs->Close();
    if (id < 1) {
        rs = OpenTarget("ReadMeterPeriod", true, -1, QString());
        rs->PutCollect("nYear", db::Variant(static_cast<long>(nYear)));
        rs->PutCollect("nMonth", db::Variant(static_cast<long>(nMonth)));
        Store(rs, true, id);
    }
    scope.Commit();
    // The caller's nID is assigned only after the commit, so a refusal such as month 13 leaves it
    // as it was.
    nID = id;
    return 1;
}

int CReadMeterPeriodTable::DeleteIfUnused(long nID) {
    WriteScope scope(*this);
    if (!HasRow(QStringLiteral("SELECT nID FROM ReadMeter WHERE nPeriodID=%1").arg(nID)))
        Execute(QStringLiteral("DELETE FROM ReadMeterPeriod WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
