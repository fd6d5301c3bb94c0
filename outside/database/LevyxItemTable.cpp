/*
 * Adds, edits and deletes charge items, with Add and Edit meeting in Write, so that both trim
 * their input to the same checks on text, width and unique name before anything is stored.
 */
#include "outside/database/LevyxItemTable.h"

int CLevyxItemTable::Add(long& nID, QString sName, QString sRemark) {
    return Write(nID, true, std::move(sName), sRemark);
}

int CLevyxItemTable::Edit(long nID, QString sName, QString sRemark) {
    return Write(nID, false, std::move(sName), sRemark);
}

int CLevyxItemTable::Write(long& nID, bool adding, QString sName, const QString& sRemark) {
    WriteScope scope(*this);
    if (!RequireText(1, QStringLiteral("收费项目名称"), sName))
        return 0;
    db::RecordsetPtr rs = OpenTarget("LevyxItem", adding, nID, QStringLiteral("收费项目"));
    // A missing row ends an edit first, since the width checks need the open recordset. The
    // uniqueness check gets the row's own id on an edit and -1 on an add.
    if (!rs || !CheckWidth(1, QStringLiteral("收费项目名称"), rs, "sName", sName) ||
        !CheckWidth(2, QStringLiteral("备注"), rs, "sRemark", sRemark) ||
        !CheckUnique(1, QStringLiteral("收费项目名称"), "LevyxItem", "sName", sName,
                     adding ? -1 : nID))
        return 0;
    PutText(rs, "sName", sName);
    PutText(rs, "sRemark", sRemark);
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CLevyxItemTable::Delete(long nID) {
    WriteScope scope(*this);
    // Certificates refer to the item through nItemID, so a single one, open or collected, blocks
    // the deletion.
    if (!RequireRow(0, QStringLiteral("要删除的收费项目"), "LevyxItem", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM LevyxCert WHERE nItemID=%1").arg(nID),
                      QStringLiteral("该收费项目已生成收费凭证，不能删除。")))
        return 0;
    Execute(QStringLiteral("DELETE FROM LevyxItem WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
