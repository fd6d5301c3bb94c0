#pragma once
// Charge bills: the certificates of one person in one room collected at one time. Fields:
// 1 date, 2 person, 3 room, 4 remark.
#include "outside/database/BaseTable.h"

class CLevyxBillTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // A new bill with the total 0.
    int Add(long& nID, QDateTime dtBill, long nPersonID, long nRoomID, QString sRemark);
    // The payment time and the remark of a bill; its person and room stay.
    int Edit(long nID, QDateTime dtBill, QString sRemark);
    // Stores the exact sum of the bill's lines as its total.
    int TotalBillMoney(long nBillID);
    // Refused while the bill still has lines.
    int Delete(long nBillID);
};
