/*
 * Adds, changes and deletes district rows. Add and Edit differ only in the flag they pass to
 * Write, which validates the texts, fills the recordset and stores it; Delete clears dependent
 * rows first. Both work inside a WriteScope that undoes the changes unless Commit is reached.
 */
#include "outside/database/DistrictTable.h"

int CDistrictTable::Add(long& nID, QString sCode, QString sName, QString sRemark) {
    return Write(nID, true, std::move(sCode), std::move(sName), sRemark);
}

int CDistrictTable::Edit(long nID, QString sCode, QString sName, QString sRemark) {
    return Write(nID, false, std::move(sCode), std::move(sName), sRemark);
}

int CDistrictTable::Write(long& nID, bool adding, QString sCode, QString sName,
                          const QString& sRemark) {
    WriteScope scope(*this);
    const long self = adding ? -1 : nID;
    if (!RequireText(1, QStringLiteral("分区代码"), sCode) ||
        !RequireText(2, QStringLiteral("分区名称"), sName))
        return 0;
    // Comes before the width checks because they read the declared column widths from rs.
    db::RecordsetPtr rs = OpenTarget("District", adding, nID, QStringLiteral("分区"));
    if (!rs)
        return 0;
    if (!CheckWidth(1, QStringLiteral("分区代码"), rs, "sCode", sCode) ||
        !CheckWidth(2, QStringLiteral("分区名称"), rs, "sName", sName) ||
        !CheckWidth(3, QStringLiteral("备注"), rs, "sRemark", sRemark) ||
        !CheckUnique(1, QStringLiteral("分区代码"), "District", "sCode", sCode, self) ||
        !CheckUnique(2, QStringLiteral("分区名称"), "District", "sName", sName, self))
        return 0;
    PutText(rs, "sCode", sCode);
    PutText(rs, "sName", sName);
    PutText(rs, "sRemark", sRemark);
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CDistrictTable::Delete(long nID, int bDeleteLinks) {
    WriteScope scope(*this);
    // Evaluation stops at the first refusal, so links stay untouched while buildings remain. With
    // no buildings but some links, bDeleteLinks 0 refuses, and nonzero removes the links before
    // the district row goes.
    if (!RequireRow(0, QStringLiteral("要删除的分区"), "District", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM Building WHERE nDistrictID=%1").arg(nID),
                      QStringLiteral("该分区下还有大楼，不能删除。请先删除其中的大楼。")) ||
        !RemoveLinks("DistrictLinkLayerObj", "nDistrictID", nID, bDeleteLinks != 0,
                     QStringLiteral("该分区")))
        return 0;
    Execute(QStringLiteral("DELETE FROM District WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
