/*
 * Adds room charging templates and deletes them together with their variables, each in one
 * WriteScope that is committed at the end.
 */
#include "outside/database/MeterRoomCFTable.h"

namespace {
const QString kName = QStringLiteral("模板名称");
} // namespace

int CMeterRoomCFTable::Add(long& nID, long nMeterTypeID, QString sName) {
    WriteScope scope(*this);
    if (!RequireRow(1, QStringLiteral("仪表类型"), "MeterType", nMeterTypeID) ||
        !RequireText(2, kName, sName))
        return 0;
    db::RecordsetPtr rs = OpenTarget("MeterRoomCF", true, -1, QString());
    // The name is compared only within the meter type, so two types may each have a template of
    // the same name.
    if (!CheckWidth(2, kName, rs, "sName", sName) ||
        !CheckUnique(2, QStringLiteral("该仪表类型的模板名称"), "MeterRoomCF", "sName", sName, -1,
                     QStringLiteral("nMeterTypeID=%1").arg(nMeterTypeID)))
        return 0;
    rs->PutCollect("nMeterTypeID", db::Variant(nMeterTypeID));
    PutText(rs, "sName", sName);
    // A local id keeps the caller's nID unchanged until the commit is done.
    long id = -1;
    Store(rs, true, id);
    scope.Commit();
    nID = id;
    return 1;
}

int CMeterRoomCFTable::Delete(long nID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的计费模板"), "MeterRoomCF", nID))
        return 0;
    // Variables refer to the template through nCFID, so they go before it.
    Execute(QStringLiteral("DELETE FROM MeterRoomCFDet WHERE nCFID=%1").arg(nID));
    Execute(QStringLiteral("DELETE FROM MeterRoomCF WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
