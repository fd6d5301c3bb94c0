/*
 * Writes and deletes class rows, keeping a name unique inside its department. Add and Edit share
 * Write, where the checks, the field values and Store run inside one WriteScope that is rolled
 * back unless Commit is reached.
 */
#include "outside/database/ClassTable.h"

int CClassTable::Add(long& nID, QString sName, long nDepartID, QString sRemark) {
    return Write(nID, true, std::move(sName), nDepartID, sRemark);
}

int CClassTable::Edit(long nID, QString sName, long nDepartID, QString sRemark) {
    return Write(nID, false, std::move(sName), nDepartID, sRemark);
}

int CClassTable::Write(long& nID, bool adding, QString sName, long nDepartID,
                       const QString& sRemark) {
    WriteScope scope(*this);
    if (!RequireText(1, QStringLiteral("班级名称"), sName))
        return 0;
    db::RecordsetPtr rs = OpenTarget("Class", adding, nID, QStringLiteral("班级"));
    if (!rs)
        return 0;
    // The department is confirmed before it scopes the name check. With nDepartID 3 the name is
    // compared with rows where nDepartID=3, so department 5 may hold the same name; an edit that
    // moves a class is checked against its new department.
    if (!CheckWidth(1, QStringLiteral("班级名称"), rs, "sName", sName) ||
        !CheckWidth(3, QStringLiteral("备注"), rs, "sRemark", sRemark) ||
        !RequireRow(2, QStringLiteral("所属部门"), "Department", nDepartID) ||
        !CheckUnique(1, QStringLiteral("该部门的班级名称"), "Class", "sName", sName,
                     adding ? -1 : nID, QStringLiteral("nDepartID=%1").arg(nDepartID)))
        return 0;
    PutText(rs, "sName", sName);
    PutID(rs, "nDepartID", nDepartID);
    PutText(rs, "sRemark", sRemark);
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CClassTable::Delete(long nID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的班级"), "Class", nID))
        return 0;
    Execute(QStringLiteral("DELETE FROM Class WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
