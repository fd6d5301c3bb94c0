#pragma once
// The transaction guard: begins on a connection, commits or rolls back once, and rolls back
// in its destructor when the transaction is still open. Errors of Begin, Commit and Rollback
// pass to the caller; a failing rollback in the destructor is swallowed (a destructor may
// run while another error is being handled, and the connection ends the transaction when it
// closes).
#include "platform/db/Connection.h"

#include <QString>

class CZTSQLTrans {
public:
    CZTSQLTrans(db::ConnectionPtr& connection, bool beginNow);
    virtual ~CZTSQLTrans();
    CZTSQLTrans(const CZTSQLTrans&) = delete;
    CZTSQLTrans& operator=(const CZTSQLTrans&) = delete;

    void Begin();
    void Commit();
    void Rollback();

private:
    bool m_bOpen = false;
    db::ConnectionPtr* m_pConnection; // the caller's handle, which outlives the guard
};

// True when the statement yields no row (the same as ZTF::SQL_SetIsNull).
bool ZTSQL_SetIsNull(db::ConnectionPtr& connection, const QString& sql);
