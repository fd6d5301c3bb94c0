#pragma once
// Jobs. Fields: 1 code, 2 name.
#include "outside/database/BaseTable.h"

class CJobTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, QString sCode, QString sName);
    int Edit(long nID, QString sCode, QString sName);
    // Refused while a person holds the job.
    int Delete(long nID);

private:
    int Write(long& nID, bool adding, QString sCode, QString sName);
};
