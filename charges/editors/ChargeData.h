#pragma once
// How the charge editors and pages read: a query on the shared recordset is read row by row
// and closed again before the next one (database work runs through OrFatal).
#include "foundation/core/DatabaseWork.h"
#include "foundation/core/ZTVariant.h"
#include "platform/db/Recordset.h"

#include <QString>

// Opens sql on the shared recordset, hands every row to read in the order the data set gives
// them, closes it and returns the number of rows.
template <class Read> long ForEachRow(const QString& sql, Read&& read) {
    CZTVariant& state = ZTGetVariant();
    return OrFatal([&] {
        db::RecordsetPtr& rs = state.m_pRecordset;
        rs->Open(sql, state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        long rows = 0;
        for (; !rs->IsEOF(); rs->MoveNext(), ++rows)
            read(rs);
        rs->Close();
        return rows;
    });
}
