#pragma once
// Meter readings: one reading of one meter type in one room for one period. Fields:
// 1 period, 2 meter type, 3 value, 4 room. Readings are decimal texts of at most four
// decimals, never negative.
#include "outside/database/BaseTable.h"

class CReadMeterTable : public CBaseTable {
public:
    static constexpr int Precision = 18;
    static constexpr int Scale = 4;

    using CBaseTable::CBaseTable;

    // A room already read for the period and meter type keeps its one reading: the new
    // value replaces it and nID receives that reading's id. So a batch that stopped at a
    // refusal can be saved again from its first row.
    int Add(long& nID, long nPeriodID, long nMeterTypeID, long nRoomID, QString sValue);
    int EditReadValue(long nID, QString sValue);
    int Delete(long nID);
};
