/*
 * Adds, edits and deletes job rows, with Add and Edit sharing one write path, so that each change
 * runs in its own WriteScope and reaches Commit only when no check has refused it.
 */
#include "outside/database/JobTable.h"

int CJobTable::Add(long& nID, QString sCode, QString sName) {
    return Write(nID, true, std::move(sCode), std::move(sName));
}

int CJobTable::Edit(long nID, QString sCode, QString sName) {
    return Write(nID, false, std::move(sCode), std::move(sName));
}

int CJobTable::Write(long& nID, bool adding, QString sCode, QString sName) {
    WriteScope scope(*this);
    // An edit hands its own id to the uniqueness checks, while an add has no row yet and hands
    // over -1.
    const long self = adding ? -1 : nID;
    if (!RequireText(1, QStringLiteral("职位代码"), sCode) ||
        !RequireText(2, QStringLiteral("职位名称"), sName))
        return 0;
    db::RecordsetPtr rs = OpenTarget("Job", adding, nID, QStringLiteral("职位"));
    if (!rs)
        return 0;
    // The width checks take the open recordset, so they have to come after OpenTarget.
    if (!CheckWidth(1, QStringLiteral("职位代码"), rs, "sCode", sCode) ||
        !CheckWidth(2, QStringLiteral("职位名称"), rs, "sName", sName) ||
        !CheckUnique(1, QStringLiteral("职位代码"), "Job", "sCode", sCode, self) ||
        !CheckUnique(2, QStringLiteral("职位名称"), "Job", "sName", sName, self))
        return 0;
    PutText(rs, "sCode", sCode);
    PutText(rs, "sName", sName);
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CJobTable::Delete(long nID) {
    WriteScope scope(*this);
    // Person rows point to the job through nJobID, so one such row is enough to refuse.
    if (!RequireRow(0, QStringLiteral("要删除的职位"), "Job", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM Person WHERE nJobID=%1").arg(nID),
                      QStringLiteral("还有人员担任该职位，不能删除。")))
        return 0;
    Execute(QStringLiteral("DELETE FROM Job WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
