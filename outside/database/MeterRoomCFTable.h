#pragma once
// Room charging templates: a name unique within its meter type. Fields: 1 meter type, 2 name.
#include "outside/database/BaseTable.h"

class CMeterRoomCFTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, long nMeterTypeID, QString sName);
    // The template goes together with its variables, all or nothing.
    int Delete(long nID);
};
