#pragma once
// Classes of a department. Fields: 1 name, 2 department, 3 remark. Names are unique within
// their department.
#include "outside/database/BaseTable.h"

class CClassTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, QString sName, long nDepartID, QString sRemark);
    int Edit(long nID, QString sName, long nDepartID, QString sRemark);
    int Delete(long nID);

private:
    int Write(long& nID, bool adding, QString sName, long nDepartID, const QString& sRemark);
};
