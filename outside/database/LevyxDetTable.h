#pragma once
// Lines of a charge bill: one certificate collected on the bill with the amount collected.
// Fields: 1 bill, 2 certificate, 3 amount. A certificate stands on one bill at most, and
// only on a bill of the person and room of its stay.
#include "outside/database/BaseTable.h"

#include <list>

class CLevyxDetTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // sMoney: a decimal text as the grid shows it (thousands separators allowed), at most
    // two decimals, not negative.
    int Add(long& nID, long nBillID, long nCertID, QString sMoney);
    // The bill's line for the certificate gets the amount, or is added (bAdded true).
    int AddOrEdit(long& nID, long nBillID, long nCertID, QString sMoney, bool& bAdded);
    // Deletes the bill's lines whose ids are not listed; their certificates are open again.
    int DeleteBillDetNotInID(long nBillID, const std::list<long>& keptIDs);
    // Deletes all lines of the bill; their certificates are open again.
    int DeleteByBillID(long nBillID);

private:
    int Write(long& nID, long nBillID, long nCertID, const QString& sMoney, bool* bAdded);
    bool CheckCertificate(long nBillID, long nCertID);
    void DeleteLines(long nBillID, const QString& condition);
};
