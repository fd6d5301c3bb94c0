#include "outside/database/LayerTable.h"

int CLayerTable::Delete(long nID, int bDeleteLinks) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的图层"), "Layer", nID))
        return 0;
    // A layer that another part of the estate still shows stays for it; the record that
    // was deleted simply no longer points to it.
    for (const char* user : {"HostivaRoot", "District", "Building"})
        if (HasRow(QStringLiteral("SELECT nID FROM %1 WHERE nLayerID=%2")
                       .arg(QLatin1String(user))
                       .arg(nID))) {
            scope.Commit();
            return 1;
        }
    const QString objects = QStringLiteral("SELECT nID FROM LayerObj WHERE nLayerID=%1").arg(nID);
    if (!bDeleteLinks && !RefuseIfUsed(objects, QStringLiteral("该图层上还有对象，不能删除。")))
        return 0;
    for (const char* links : {"DistrictLinkLayerObj", "BuildingLinkLayerObj", "RoomLinkLayerObj"})
        Execute(QStringLiteral("DELETE FROM %1 WHERE nObjID IN (%2)")
                    .arg(QLatin1String(links), objects));
    Execute(QStringLiteral("DELETE FROM LayerObj WHERE nLayerID=%1").arg(nID));
    Execute(QStringLiteral("DELETE FROM Layer WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
