#pragma once
// Buildings of a district. Fields: 1 code, 2 name, 3 district, 4 remark.
#include "outside/database/BaseTable.h"

class CBuildingTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, QString sCode, QString sName, long nDistrictID, QString sRemark);
    int Edit(long nID, QString sCode, QString sName, long nDistrictID, QString sRemark);
    // Refused while the building has rooms; bDeleteLinks as for districts.
    int Delete(long nID, int bDeleteLinks);

private:
    int Write(long& nID, bool adding, QString sCode, QString sName, long nDistrictID,
              const QString& sRemark);
};
