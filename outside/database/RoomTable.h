#pragma once
// Rooms of a building. Fields: 1 room number, 2 name, 3 building, 4 beds, 5 kind, 6 remark.
// Room numbers are unique over the whole estate: the lookups find a room by its number.
#include "outside/database/BaseTable.h"

class CRoomTable : public CBaseTable {
public:
    static constexpr short MaxBeds = 99;

    using CBaseTable::CBaseTable;

    // nSex is the kind of room: 0 male, 1 female, 2 family.
    int Add(long& nID, QString sCode, QString sName, long nBuildingID, short nBeds, short nSex,
            QString sRemark);
    // Also refused when a resident would lose the bed (fewer beds than an occupied bed
    // needs) or would live in a room of the other sex.
    int Edit(long nID, QString sCode, QString sName, long nBuildingID, short nBeds, short nSex,
             QString sRemark);
    // Refused while the room has stays or meter readings; bDeleteLinks as for districts.
    int Delete(long nID, int bDeleteLinks);

private:
    int Write(long& nID, bool adding, QString sCode, const QString& sName, long nBuildingID,
              short nBeds, short nSex, const QString& sRemark);
    bool CheckResidents(long nID, short nBeds, short nSex);
};
