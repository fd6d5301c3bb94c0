#pragma once
// Charge items. Fields: 1 name, 2 remark.
#include "outside/database/BaseTable.h"

class CLevyxItemTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, QString sName, QString sRemark);
    int Edit(long nID, QString sName, QString sRemark);
    // Refused while certificates of the item exist.
    int Delete(long nID);

private:
    int Write(long& nID, bool adding, QString sName, const QString& sRemark);
};
