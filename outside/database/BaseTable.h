#pragma once
// The base of the table objects that validate and write records. A table object is built on
// the caller's stack over the shared connection; every write returns nonzero when done and 0
// when refused, and then GetError tells why and GetErrorCtrlID names the control attached to
// the refused field (0 for none). A refused write leaves every row as it was.
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Recordset.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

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
        // kOneStatement: the write changes the data set by one statement, after every check.
        // Inside the caller's transaction it then needs no savepoint: a refusal comes before
        // the statement, and a statement that fails leaves every row as it was.
        enum Changes { kSeveralStatements, kOneStatement };
        explicit WriteScope(CBaseTable& table, Changes changes = kSeveralStatements);
        ~WriteScope();
        void Commit();

    private:
        CBaseTable& m_table;
        bool m_open = false;
    };

    // --- Reading -------------------------------------------------------------------------
    // A recordset of the object's own (static cursor, optimistic lock, text command).
    db::RecordsetPtr Query(const QString& sql);
    bool HasRow(const QString& sql);
    // Whether each query yields a row, all asked in one statement (the checks of one write
    // that read the data set).
    std::vector<bool> HasRows(const QStringList& queries);
    // The text between apostrophes, each apostrophe doubled: user text in SQL is only ever
    // put there.
    static QString Literal(const QString& text);
    // The record of a table by its nID; EOF when there is none.
    db::RecordsetPtr Record(const char* table, long id);
    // A recordset with no rows of a table, to add one to.
    db::RecordsetPtr EmptyRecordset(const char* table);

    // --- Checks: each returns false after recording the refusal --------------------------
    // The text trimmed of blanks must not be empty; the trimmed text stays in text.
    bool RequireText(short field, const QString& label, QString& text);
    // No other row of the table (nID other than exceptID) holds the text in the column,
    // compared without regard to case; scope is a further condition ("nDepartID=3").
    bool CheckUnique(short field, const QString& label, const char* table, const char* column,
                     const QString& text, long exceptID, const QString& scope = QString());
    // The id is above 0 and names a row of the table.
    bool RequireRow(short field, const QString& label, const char* table, long id);
    // The queries of CheckUnique and RequireRow, and their refusals (both return false), for
    // a write that asks its checks together (HasRows).
    static QString UniqueQuery(const char* table, const char* column, const QString& text,
                               long exceptID, const QString& scope = QString());
    static QString RowQuery(const char* table, long id);
    bool RefuseDuplicate(short field, const QString& label, const QString& text);
    bool RefuseMissingRow(short field, const QString& label, long id);
    // The same, handing back the record (open, on its row) for the checks that read it; an
    // empty handle after the refusal.
    db::RecordsetPtr RequireRecord(short field, const QString& label, const char* table, long id);
    // The text fits the width the column declares.
    bool CheckWidth(short field, const QString& label, const db::RecordsetPtr& rs,
                    const char* column, const QString& text);
    bool RequireDate(short field, const QString& label, const QDateTime& date);
    // A decimal text of the column's scale: "1234.5", "1,234.50", "-3"; no exponent, at most
    // scale decimals and precision - scale whole digits. Negative values only when allowed.
    bool RequireDecimal(short field, const QString& label, const QString& text, int precision,
                        int scale, bool allowNegative, db::Decimal& value);

    // --- Writing -------------------------------------------------------------------------
    // The recordset a write goes to: a new row to add, or the record nID to change. A
    // record that is gone is refused (field 0, "要修改的<what>不存在…") and gives an empty
    // handle. The recordset new rows go to (no rows of the table, its columns) is kept for
    // the object's next add to the same table.
    db::RecordsetPtr OpenTarget(const char* table, bool adding, long nID, const QString& what);
    // Saves the row of OpenTarget; for a new row nID receives its key.
    void Store(const db::RecordsetPtr& rs, bool adding, long& nID);
    // An empty text is written as NULL.
    static void PutText(const db::RecordsetPtr& rs, const char* column, const QString& text);
    // An id below 1 (no record) is written as NULL.
    static void PutID(const db::RecordsetPtr& rs, const char* column, long id);
    static long GetID(const db::RecordsetPtr& rs, const char* column); // NULL gives -1
    long Execute(const QString& sql);

    // --- Deleting ------------------------------------------------------------------------
    // Refuses with text when the query yields a row (the record is still in use).
    bool RefuseIfUsed(const QString& sql, const QString& text, short field = 0);
    // The rows of a link table (column = id) that tie a record to map objects: deleted when
    // deleteLinks, else their presence refuses the delete.
    bool RemoveLinks(const char* table, const char* column, long id, bool deleteLinks,
                     const QString& what);

private:
    // A column's defined size; those of the recordset adds go to are kept with it.
    long DefinedSize(const db::RecordsetPtr& rs, const char* column);

    db::ConnectionPtr& m_connection;
    QHash<short, long> m_errorCtrlIDs;
    QString m_strError;
    long m_nErrorCtrlID = 0;
    bool m_bOwnTrans = true;
    db::RecordsetPtr m_addTarget; // see OpenTarget
    QString m_addTable;
    std::vector<std::pair<QByteArray, long>> m_addWidths;
};
