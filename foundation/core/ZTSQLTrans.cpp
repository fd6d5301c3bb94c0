/*
 * Guards a transaction: one still open when the object goes is rolled back.
 */
#include "foundation/core/ZTSQLTrans.h"

#include "foundation/core/ZTF.h"

// Keeps the connection's address, so the caller's pointer must outlive this object.
CZTSQLTrans::CZTSQLTrans(db::ConnectionPtr& connection, bool beginNow)
    : m_pConnection(&connection) {
    if (beginNow)
        Begin();
}

CZTSQLTrans::~CZTSQLTrans() {
    if (!m_bOpen)
        return;
    try {
        Rollback();
    } catch (...) {
        // Nothing can be done here; the transaction ends with the connection.
    }
}

void CZTSQLTrans::Begin() {
    (*m_pConnection)->BeginTrans();
    m_bOpen = true;
}

void CZTSQLTrans::Commit() {
    // Cleared first, so a commit that throws is not followed by a rollback in the destructor.
    m_bOpen = false;
    (*m_pConnection)->CommitTrans();
}

void CZTSQLTrans::Rollback() {
    m_bOpen = false;
    (*m_pConnection)->RollbackTrans();
}

bool ZTSQL_SetIsNull(db::ConnectionPtr& connection, const QString& sql) {
    return ZTF::SQL_SetIsNull(connection, sql);
}
