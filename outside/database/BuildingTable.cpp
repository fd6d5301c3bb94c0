/*
 * Adds, changes and deletes building rows, checking the input before the row is saved. Add and
 * Edit both go through Write, which opens a WriteScope, validates, fills the recordset from
 * OpenTarget and stores it. Leaving before Commit rolls the scope back, so a refusal can simply
 * return 0.
 */
#include "outside/database/BuildingTable.h"

int CBuildingTable::Add(long& nID, QString sCode, QString sName, long nDistrictID,
                        QString sRemark) {
    return Write(nID, true, std::move(sCode), std::move(sName), nDistrictID, sRemark);
}

int CBuildingTable::Edit(long nID, QString sCode, QString sName, long nDistrictID,
                         QString sRemark) {
    return Write(nID, false, std::move(sCode), std::move(sName), nDistrictID, sRemark);
}

int CBuildingTable::Write(long& nID, bool adding, QString sCode, QString sName, long nDistrictID,
                          const QString& sRemark) {
    WriteScope scope(*this);
    // Record ids are above 0, so -1 excepts no row when adding; an edit excepts its own row and
    // may keep its code and name.
    const long self = adding ? -1 : nID;
    // RequireText trims in place, so it has to run before the width and uniqueness checks and the
    // saving.
    if (!RequireText(1, QStringLiteral("大楼代码"), sCode) ||
        !RequireText(2, QStringLiteral("大楼名称"), sName))
        return 0;
    db::RecordsetPtr rs = OpenTarget("Building", adding, nID, QStringLiteral("大楼"));
    if (!rs)
        return 0;
    if (!CheckWidth(1, QStringLiteral("大楼代码"), rs, "sCode", sCode) ||
        !CheckWidth(2, QStringLiteral("大楼名称"), rs, "sName", sName) ||
        !CheckWidth(4, QStringLiteral("备注"), rs, "sRemark", sRemark) ||
        !CheckUnique(1, QStringLiteral("大楼代码"), "Building", "sCode", sCode, self) ||
        !CheckUnique(2, QStringLiteral("大楼名称"), "Building", "sName", sName, self) ||
        !RequireRow(3, QStringLiteral("隶属分区"), "District", nDistrictID))
        return 0;
    PutText(rs, "sCode", sCode);
    PutText(rs, "sName", sName);
    PutID(rs, "nDistrictID", nDistrictID);
    PutText(rs, "sRemark", sRemark);
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CBuildingTable::Delete(long nID, int bDeleteLinks) {
    WriteScope scope(*this);
    // The order matters: links are deleted only once the building is known to exist and to have no
    // rooms.
    if (!RequireRow(0, QStringLiteral("要删除的大楼"), "Building", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM Room WHERE nBuildingID=%1").arg(nID),
                      QStringLiteral("该大楼中还有房间，不能删除。请先删除其中的房间。")) ||
        !RemoveLinks("BuildingLinkLayerObj", "nBuildingID", nID, bDeleteLinks != 0,
                     QStringLiteral("该大楼")))
        return 0;
    Execute(QStringLiteral("DELETE FROM Building WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
