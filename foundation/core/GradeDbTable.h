#pragma once
// A table that holds a tree of records by grade codes: the root row has the code '', a
// child's code is its parent's code and a step of two characters (0-9 then A-Z, counted like
// a two-digit base-36 number), and the steps under each parent run from 00 without gaps.
// Adding, moving and deleting keep it so. Every public operation runs as a whole: on its own
// savepoint (or transaction), so a failure half-way leaves the table as it was.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

class CGradeDbTable {
public:
    enum Error {
        GradeOK = 0,
        GradeNoParent = 1,      // the parent id names no row
        GradeParentFull = 2,    // the parent's highest child step cannot be incremented
        GradeCodeUsed = 3,      // the code is already used (by another row for Edit)
        GradeNoRow = 4,         // the id names no row
        GradeIntoOwnSubtree = 5 // the new parent is the row itself or lies below it
    };

    // The connection handle is read at every call and must outlive the object.
    explicit CGradeDbTable(db::ConnectionPtr& connection);
    virtual ~CGradeDbTable();
    // Copies would share the one recordset of the object.
    CGradeDbTable(const CGradeDbTable&) = delete;
    CGradeDbTable& operator=(const CGradeDbTable&) = delete;

    QString m_strTable;
    QString m_strIDField = QStringLiteral("nID");
    QString m_strNameField = QStringLiteral("sName");
    QString m_strCodeField = QStringLiteral("sCode");
    QString m_strGradeField = QStringLiteral("sGrade");

    // newID and grade carry results only when the result is GradeOK.
    Error AddNew(QString code, QString name, long parentID, long& newID, QString& grade);
    Error Edit(long id, QString code, QString name, long parentID, QString& grade);
    // The row and its whole subtree go; the parent's last child takes the freed code.
    // Deleting the root empties the table. An id that names no row changes nothing.
    Error Delete(long id);
    // Rewrites the codes of a subtree: every code that begins with oldPrefix begins with
    // newPrefix instead.
    void UpdateGrade(QString oldPrefix, QString newPrefix);

private:
    // Increments the two-character step at pos; false when it is ZZ or holds a character
    // outside 0-9 and A-Z.
    bool GradeAdd(QString& code, int pos);
    void SetBackLastSiblingGrade(QString freedCode);
    // The code the next child of a parent with code parentCode gets; false when full.
    bool NextChildGrade(const QString& parentCode, QString& grade);
    void OpenRs(const QString& sql);
    QString ReadText(const QString& field) const;

    template <class Op> Error Atomically(Op op);
    db::ConnectionPtr* m_pConnection;
    db::RecordsetPtr m_pRecordset;
};
