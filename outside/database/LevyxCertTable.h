#pragma once
// Charge certificates: one item charged for one stay, at most one per item and stay.
// Fields: 1 item, 2 stay, 3 amount. A certificate that stands on a bill is collected.
#include "outside/database/BaseTable.h"

class CLevyxCertTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // sMoney: a decimal text, at most two decimals, not negative. A new certificate is open.
    int Add(long& nID, long nItemID, long nInOutID, QString sMoney);
    int SetAcceptFinish(long nID);
    // Every certificate on the bill's lines is open again.
    int SetNoAcceptFinishByChargeBillID(long nBillID);
    // Refused for a certificate that is collected or stands on a bill.
    int Delete(long nID);
};
