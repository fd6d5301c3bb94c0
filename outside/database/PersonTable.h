#pragma once
// Persons (the staff and students who may live in the hostels). Fields: 1 code, 2 name,
// 3 department, 4 sex, 5 job, 6 telephone, 7 identity number, 8 native place, 9 remark,
// 10 leaving date, 11 leaving remark.
#include "outside/database/BaseTable.h"

class CPersonTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // nSex: 0 male, 1 female, -1 not given. nJobID below 1: no job.
    int Add(long& nID, QString sCode, QString sName, short nSex, long nDepartID, long nJobID,
            QString sTel, QString sIdentCode, QString sNative, QString sRemark);
    int Edit(long nID, QString sCode, QString sName, short nSex, long nDepartID, long nJobID,
             QString sTel, QString sIdentCode, QString sNative, QString sRemark);
    // The person leaves (or the leaving is corrected): the three leaving columns are set.
    // Refused while the person still lives in a room.
    int CancelLation(long nID, QDateTime dtCancellation, QString sRemark);
    // Undoes the leaving: the three leaving columns are cleared.
    int CancelCancelLation(long nID);
    // Refused while the person has stays or charge bills.
    int Delete(long nID);

    // For a caller inside its own transaction that has found, in what it read there, the code
    // of each person it adds free and the department and job there (the person import reads
    // them once for all of its rows): Add does not ask the data set for them again. Every
    // other rule still holds.
    void TrustCallerRowChecks(bool trust) { m_bCallerChecked = trust; }

private:
    struct Texts {
        QString code, name, tel, ident, native, remark;
    };
    int Write(long& nID, bool adding, Texts texts, short nSex, long nDepartID, long nJobID);

    bool m_bCallerChecked = false;
};
