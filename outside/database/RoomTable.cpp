/*
 * Writes the rows of the Room table and guards the people living in the rooms. Adding and editing
 * share one path of checks followed by column writes; an edit also compares the new bed count and
 * kind with the stays that are still open. Deletion is stricter and is blocked by ended stays as
 * well. A refusal returns before the scope is committed.
 */
#include "outside/database/RoomTable.h"

namespace {
const QString kNumber = QStringLiteral("房间号");
} // namespace

int CRoomTable::Add(long& nID, QString sCode, QString sName, long nBuildingID, short nBeds,
                    short nSex, QString sRemark) {
    return Write(nID, true, std::move(sCode), sName, nBuildingID, nBeds, nSex, sRemark);
}

int CRoomTable::Edit(long nID, QString sCode, QString sName, long nBuildingID, short nBeds,
                     short nSex, QString sRemark) {
    return Write(nID, false, std::move(sCode), sName, nBuildingID, nBeds, nSex, sRemark);
}

int CRoomTable::Write(long& nID, bool adding, QString sCode, const QString& sName, long nBuildingID,
                      short nBeds, short nSex, const QString& sRemark) {
    WriteScope scope(*this);
    if (!RequireText(1, kNumber, sCode))
        return 0;
    db::RecordsetPtr rs = OpenTarget("Room", adding, nID, QStringLiteral("房间"));
    if (!rs)
        return 0;
    // No building is handed to CheckUnique, so a number used in one building is also refused in
    // another. An edit passes its own id so that the room may keep its number.
    if (!CheckWidth(1, kNumber, rs, "sCode", sCode) ||
        !CheckWidth(2, QStringLiteral("房间名称"), rs, "sNamexx", sName) ||
        !CheckWidth(6, QStringLiteral("备注"), rs, "sRemark", sRemark) ||
        !CheckUnique(1, kNumber, "Room", "sCode", sCode, adding ? -1 : nID) ||
        !RequireRow(3, QStringLiteral("隶属大楼"), "Building", nBuildingID))
        return 0;
    // Both ends are allowed: 0 and 99 beds pass, 100 is refused on field 4.
    if (nBeds < 0 || nBeds > MaxBeds)
        return Refuse(4, QStringLiteral("床位数必须在0到%1之间。").arg(MaxBeds));
    // A room must have a kind; -1, which a person may have for sex, is refused here.
    if (nSex < 0 || nSex > 2)
        return Refuse(5, QStringLiteral("请选择房间类型（男性宿舍、女性宿舍或家庭宿舍）。"));
    // A new room has no residents yet, so only an edit needs this check. It runs before any column
    // is put.
    if (!adding && !CheckResidents(nID, nBeds, nSex))
        return 0;
    PutText(rs, "sCode", sCode);
    PutText(rs, "sNamexx", sName);
    PutID(rs, "nBuildingID", nBuildingID);
    rs->PutCollect("nBeds", db::Variant(nBeds));
    rs->PutCollect("nSex", db::Variant(nSex));
    PutText(rs, "sRemark", sRemark);
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

bool CRoomTable::CheckResidents(long nID, short nBeds, short nSex) {
    // MAX without GROUP BY gives one row even when no stay matches, so the column can be read
    // without an end test; it is null for an empty room.
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT MAX(nBed) AS nTopBed FROM InOut "
                                               "WHERE nRoomID=%1 AND dtOut IS NULL")
                                    .arg(nID));
    const db::Variant top = rs->GetCollect("nTopBed");
    rs->Close();
    // Beds are stored from 0 but shown from 1. With top bed 2 occupied, nBeds 2 is refused and the
    // message names bed 3, while nBeds 3 passes.
    if (!top.IsNull() && top.ToInt32() >= nBeds) {
        Refuse(4, QStringLiteral("%1号床位仍有人入住，床位数不能少于%1。").arg(top.ToInt32() + 1));
        return false;
    }
    // A family room takes either sex, so only the bed count mattered.
    if (nSex == 2)
        return true;
    // A male room may not house a woman, a female room not a man; no sex given fits both.
    return RefuseIfUsed(QStringLiteral("SELECT InOut.nID FROM InOut INNER JOIN Person ON "
                                       "InOut.nPersonID=Person.nID WHERE InOut.nRoomID=%1 AND "
                                       "InOut.dtOut IS NULL AND Person.nSex=%2")
                            .arg(nID)
                            .arg(nSex == 0 ? 1 : 0),
                        nSex == 0 ? QStringLiteral("房间中住有女性，不能改为男性宿舍。")
                                  : QStringLiteral("房间中住有男性，不能改为女性宿舍。"),
                        5);
}

// RemoveLinks stands last in the chain, so an earlier refusal leaves the links untouched. It runs
// in the same scope as the DELETE.
int CRoomTable::Delete(long nID, int bDeleteLinks) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的房间"), "Room", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM InOut WHERE nRoomID=%1").arg(nID),
                      QStringLiteral("该房间已有住宿记录，不能删除。")) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM ReadMeter WHERE nRoomID=%1").arg(nID),
                      QStringLiteral("该房间已有仪表读数，不能删除。")) ||
        !RemoveLinks("RoomLinkLayerObj", "nRoomID", nID, bDeleteLinks != 0,
                     QStringLiteral("该房间")))
        return 0;
    Execute(QStringLiteral("DELETE FROM Room WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
