#include "outside/database/BaseTable.h"

#include "outside/database/DecimalText.h"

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

CBaseTable::WriteScope::WriteScope(CBaseTable& table, Changes changes) : m_table(table) {
    m_table.ClearError();
    if (changes == kOneStatement && m_table.m_connection->TransactionLevel() > 0)
        return;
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

db::RecordsetPtr CBaseTable::Query(const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, m_connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    return rs;
}

bool CBaseTable::HasRow(const QString& sql) {
    db::RecordsetPtr rs = Query(sql);
    const bool found = !rs->adoEOF;
    rs->Close();
    return found;
}

std::vector<bool> CBaseTable::HasRows(const QStringList& queries) {
    std::vector<bool> found;
    if (queries.isEmpty())
        return found;
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < queries.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += QStringLiteral("EXISTS(") + queries[i] + QStringLiteral(") AS bFound") +
               QString::number(i);
    }
    db::RecordsetPtr rs = Query(sql);
    for (int i = 0; i < queries.size(); ++i)
        found.push_back(rs->GetCollect(i).ToBool());
    rs->Close();
    return found;
}

QString CBaseTable::Literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

db::RecordsetPtr CBaseTable::Record(const char* table, long id) {
    return Query(QStringLiteral("SELECT * FROM %1 WHERE nID=%2").arg(QLatin1String(table)).arg(id));
}

db::RecordsetPtr CBaseTable::EmptyRecordset(const char* table) {
    return Query(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(QLatin1String(table)));
}

bool CBaseTable::RequireText(short field, const QString& label, QString& text) {
    text = text.trimmed();
    if (!text.isEmpty())
        return true;
    Refuse(field, QStringLiteral("%1不能为空。").arg(label));
    return false;
}

QString CBaseTable::UniqueQuery(const char* table, const char* column, const QString& text,
                                long exceptID, const QString& scope) {
    // Built piece by piece: the checks of every row of an import ask it.
    QString sql = QStringLiteral("SELECT nID FROM ") + QLatin1String(table) +
                  QStringLiteral(" WHERE nID<>") + QString::number(exceptID) +
                  QStringLiteral(" AND ") + QLatin1String(column) + QLatin1Char('=') +
                  Literal(text);
    if (!scope.isEmpty())
        sql += QStringLiteral(" AND ") + scope;
    return sql;
}

QString CBaseTable::RowQuery(const char* table, long id) {
    return QStringLiteral("SELECT nID FROM ") + QLatin1String(table) +
           QStringLiteral(" WHERE nID=") + QString::number(id);
}

bool CBaseTable::RefuseDuplicate(short field, const QString& label, const QString& text) {
    Refuse(field, QStringLiteral("%1“%2”已经存在，不能重复使用。").arg(label, text));
    return false;
}

bool CBaseTable::RefuseMissingRow(short field, const QString& label, long id) {
    Refuse(field, id < 1 ? QStringLiteral("请选择%1。").arg(label)
                         : QStringLiteral("%1不存在，可能已被删除。").arg(label));
    return false;
}

bool CBaseTable::CheckUnique(short field, const QString& label, const char* table,
                             const char* column, const QString& text, long exceptID,
                             const QString& scope) {
    return !HasRow(UniqueQuery(table, column, text, exceptID, scope)) ||
           RefuseDuplicate(field, label, text);
}

db::RecordsetPtr CBaseTable::RequireRecord(short field, const QString& label, const char* table,
                                           long id) {
    if (id < 1) {
        Refuse(field, QStringLiteral("请选择%1。").arg(label));
        return db::RecordsetPtr();
    }
    db::RecordsetPtr rs = Record(table, id);
    if (!rs->adoEOF)
        return rs;
    rs->Close();
    Refuse(field, QStringLiteral("%1不存在，可能已被删除。").arg(label));
    return db::RecordsetPtr();
}

bool CBaseTable::RequireRow(short field, const QString& label, const char* table, long id) {
    return (id >= 1 && HasRow(RowQuery(table, id))) || RefuseMissingRow(field, label, id);
}

long CBaseTable::DefinedSize(const db::RecordsetPtr& rs, const char* column) {
    if (rs != m_addTarget)
        return rs->GetFields()->GetItem(column)->GetDefinedSize();
    // The recordset adds are written to keeps its columns while it is kept.
    for (const auto& [name, size] : m_addWidths)
        if (name == column)
            return size;
    const long size = rs->GetFields()->GetItem(column)->GetDefinedSize();
    m_addWidths.emplace_back(QByteArray(column), size);
    return size;
}

bool CBaseTable::CheckWidth(short field, const QString& label, const db::RecordsetPtr& rs,
                            const char* column, const QString& text) {
    const long width = DefinedSize(rs, column);
    // A text has no more characters than UTF-16 units.
    if (width <= 0 || text.size() <= width || text.toUcs4().size() <= width)
        return true;
    Refuse(field, QStringLiteral("%1不能超过%2个字符。").arg(label).arg(width));
    return false;
}

bool CBaseTable::RequireDate(short field, const QString& label, const QDateTime& date) {
    // The reading as it stands: a local value inside a daylight-saving gap is invalid to Qt
    // but holds a time the data set keeps like any other.
    const QDate day = date.date();
    if (day.isValid() && date.time().isValid() && day.year() >= 1900 && day.year() <= 9999)
        return true;
    Refuse(field, QStringLiteral("%1无效。").arg(label));
    return false;
}

bool CBaseTable::RequireDecimal(short field, const QString& label, const QString& text,
                                int precision, int scale, bool allowNegative, db::Decimal& value) {
    switch (ParseDecimalText(text, precision, scale, allowNegative, value)) {
    case DecimalTextError::None:
        return true;
    case DecimalTextError::Empty:
        Refuse(field, QStringLiteral("%1不能为空。").arg(label));
        break;
    case DecimalTextError::NotNumber:
        Refuse(field, QStringLiteral("%1“%2”不是有效的数字。").arg(label, text.trimmed()));
        break;
    case DecimalTextError::Negative:
        Refuse(field, QStringLiteral("%1不能小于零。").arg(label));
        break;
    case DecimalTextError::TooManyDecimals:
        Refuse(field, QStringLiteral("%1最多只能有%2位小数。").arg(label).arg(scale));
        break;
    case DecimalTextError::TooLarge:
        Refuse(field, QStringLiteral("%1超出允许的范围（整数部分最多%2位）。")
                          .arg(label)
                          .arg(precision - scale));
        break;
    }
    return false;
}

void CBaseTable::PutText(const db::RecordsetPtr& rs, const char* column, const QString& text) {
    rs->PutCollect(column, text.isEmpty() ? db::Variant::Null() : db::Variant(text));
}

void CBaseTable::PutID(const db::RecordsetPtr& rs, const char* column, long id) {
    rs->PutCollect(column, id < 1 ? db::Variant::Null() : db::Variant(id));
}

long CBaseTable::GetID(const db::RecordsetPtr& rs, const char* column) {
    const db::Variant v = rs->GetCollect(column);
    return v.IsNull() || v.IsEmpty() ? -1 : v.ToInt32();
}

long CBaseTable::Execute(const QString& sql) {
    return m_connection->Execute(sql);
}

bool CBaseTable::RefuseIfUsed(const QString& sql, const QString& text, short field) {
    if (!HasRow(sql))
        return true;
    Refuse(field, text);
    return false;
}

bool CBaseTable::RemoveLinks(const char* table, const char* column, long id, bool deleteLinks,
                             const QString& what) {
    const QString where = QStringLiteral(" FROM %1 WHERE %2=%3")
                              .arg(QLatin1String(table), QLatin1String(column))
                              .arg(id);
    if (deleteLinks) {
        Execute(QStringLiteral("DELETE") + where);
        return true;
    }
    return RefuseIfUsed(QStringLiteral("SELECT *") + where,
                        QStringLiteral("%1已链接到图层上的对象，不能删除。").arg(what));
}

db::RecordsetPtr CBaseTable::OpenTarget(const char* table, bool adding, long nID,
                                        const QString& what) {
    if (adding) {
        if (m_addTarget && m_addTable == QLatin1String(table) &&
            m_addTarget->GetState() == db::adStateOpen) {
            // An add refused or failed may have left its new row unsaved: it is never saved.
            if (m_addTarget->GetEditMode() != db::adEditNone)
                m_addTarget->CancelUpdate();
        } else {
            m_addTarget = EmptyRecordset(table);
            m_addTable = QLatin1String(table);
            m_addWidths.clear();
        }
        m_addTarget->AddNew();
        return m_addTarget;
    }
    db::RecordsetPtr rs = Record(table, nID);
    if (!rs->adoEOF)
        return rs;
    rs->Close();
    Refuse(0, QStringLiteral("要修改的%1不存在，可能已被删除。").arg(what));
    return db::RecordsetPtr();
}

void CBaseTable::Store(const db::RecordsetPtr& rs, bool adding, long& nID) {
    rs->Update();
    if (!adding) {
        rs->Close();
        return;
    }
    nID = GetID(rs, "nID");
    if (rs != m_addTarget)
        rs->Close();
}
