#pragma once
// Districts of the estate. Fields: 1 code, 2 name, 3 remark.
#include "outside/database/BaseTable.h"

class CDistrictTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, QString sCode, QString sName, QString sRemark);
    int Edit(long nID, QString sCode, QString sName, QString sRemark);
    // Refused while the district has buildings. bDeleteLinks nonzero also deletes the
    // district's links to map objects; 0 refuses a district that still has such links.
    int Delete(long nID, int bDeleteLinks);

private:
    int Write(long& nID, bool adding, QString sCode, QString sName, const QString& sRemark);
};
