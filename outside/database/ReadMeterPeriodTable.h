#pragma once
// Reading periods: one row per year and month. Fields: 1 year, 2 month.
#include "outside/database/BaseTable.h"

class CReadMeterPeriodTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // The period of the year and month, made when there is none yet; nID receives its id.
    int Obtain(long& nID, int nYear, int nMonth);
    // Removes the period when no reading refers to it; a period in use stays (result 1 all
    // the same: nothing was asked that could be refused).
    int DeleteIfUnused(long nID);
};
