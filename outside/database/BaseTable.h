#pragma once
// The base of the table objects that validate and write records. A table object is built on
// the caller's stack over the shared connection; every write returns nonzero when done and 0
// when refused, and then GetError tells why and GetErrorCtrlID names the control attached to
// the refused field (0 for none).
#include "platform/db/Connection.h"

#include <QHash>
#include <QString>

class CBaseTable {
public:
    explicit CBaseTable(db::ConnectionPtr& connection);
    virtual ~CBaseTable();
    CBaseTable(const CBaseTable&) = delete;
    CBaseTable& operator=(const CBaseTable&) = delete;

    void AttachErrorCtrlID(short field, long ctrlID);
    QString GetError() const { return m_strError; }
    long GetErrorCtrlID() const { return m_nErrorCtrlID; }

    // FALSE: the caller has begun a transaction on the connection and commits or rolls back;
    // the object's writes then run inside it (on a savepoint, so a refusal undoes only them).
    void EnableCtnTrans(int bEnable) { m_bOwnTrans = bEnable != 0; }
    bool IsOwnTrans() const { return m_bOwnTrans; }
    // Locks a table inside the caller's transaction. The caller's transaction already holds
    // the data set's write lock, so this only checks that one is open.
    int LockTable(const char* table);

    // A "%Y-%m-%d" date text as a SQL date literal; an invalid text gives an empty literal.
    static QString GetDateTimeSQLStr(const QString& date);

protected:
    // Records a refusal of a field (0 = no field) and returns 0, the refused result.
    int Refuse(short field, const QString& text);
    void ClearError();
    db::ConnectionPtr& Connection() { return m_connection; }

    // One write: a transaction of its own, or a savepoint inside the caller's. Rolls back
    // unless Commit was called.
    class WriteScope {
    public:
        explicit WriteScope(CBaseTable& table);
        ~WriteScope();
        void Commit();

    private:
        CBaseTable& m_table;
        bool m_open = false;
    };

private:
    db::ConnectionPtr& m_connection;
    QHash<short, long> m_errorCtrlIDs;
    QString m_strError;
    long m_nErrorCtrlID = 0;
    bool m_bOwnTrans = true;
};
