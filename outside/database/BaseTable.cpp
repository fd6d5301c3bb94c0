#include "outside/database/BaseTable.h"

#include <QDate>

CBaseTable::CBaseTable(db::ConnectionPtr& connection) : m_connection(connection) {}

CBaseTable::~CBaseTable() = default;

void CBaseTable::AttachErrorCtrlID(short field, long ctrlID) {
    m_errorCtrlIDs[field] = ctrlID;
}

int CBaseTable::LockTable(const char*) {
    return m_connection->TransactionLevel() > 0 ? 1 : 0;
}

QString CBaseTable::GetDateTimeSQLStr(const QString& date) {
    const QDate d = QDate::fromString(date.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return QString();
    return QLatin1Char('#') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
}

int CBaseTable::Refuse(short field, const QString& text) {
    m_strError = text;
    m_nErrorCtrlID = field != 0 ? m_errorCtrlIDs.value(field, 0) : 0;
    return 0;
}

void CBaseTable::ClearError() {
    m_strError.clear();
    m_nErrorCtrlID = 0;
}

CBaseTable::WriteScope::WriteScope(CBaseTable& table) : m_table(table) {
    m_table.ClearError();
    m_table.m_connection->BeginTrans();
    m_open = true;
}

CBaseTable::WriteScope::~WriteScope() {
    if (!m_open)
        return;
    try {
        m_table.m_connection->RollbackTrans();
    } catch (...) {
        // A rollback that fails leaves the caller's own rollback to undo the rest.
    }
}

void CBaseTable::WriteScope::Commit() {
    if (m_open) {
        m_open = false;
        m_table.m_connection->CommitTrans();
    }
}
