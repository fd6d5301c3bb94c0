#include "outside/database/PersonTable.h"

int CPersonTable::Add(long& nID, QString sCode, QString sName, short nSex, long nDepartID,
                      long nJobID, QString sTel, QString sIdentCode, QString sNative,
                      QString sRemark) {
    return Write(nID, true, {sCode, sName, sTel, sIdentCode, sNative, sRemark}, nSex, nDepartID,
                 nJobID);
}

int CPersonTable::Edit(long nID, QString sCode, QString sName, short nSex, long nDepartID,
                       long nJobID, QString sTel, QString sIdentCode, QString sNative,
                       QString sRemark) {
    return Write(nID, false, {sCode, sName, sTel, sIdentCode, sNative, sRemark}, nSex, nDepartID,
                 nJobID);
}

int CPersonTable::Write(long& nID, bool adding, Texts t, short nSex, long nDepartID, long nJobID) {
    const bool callerChecked = m_bCallerChecked && adding && Connection()->TransactionLevel() > 0;
    WriteScope scope(*this, WriteScope::kOneStatement);
    if (!RequireText(1, QStringLiteral("人员代码"), t.code) ||
        !RequireText(2, QStringLiteral("姓名"), t.name))
        return 0;
    db::RecordsetPtr rs = OpenTarget("Person", adding, nID, QStringLiteral("人员"));
    if (!rs)
        return 0;
    if (!CheckWidth(1, QStringLiteral("人员代码"), rs, "sCode", t.code) ||
        !CheckWidth(2, QStringLiteral("姓名"), rs, "sName", t.name) ||
        !CheckWidth(6, QStringLiteral("电话"), rs, "sTel", t.tel) ||
        !CheckWidth(7, QStringLiteral("身份证号"), rs, "sIdentCode", t.ident) ||
        !CheckWidth(8, QStringLiteral("籍贯"), rs, "sNative", t.native) ||
        !CheckWidth(9, QStringLiteral("备注"), rs, "sRemark", t.remark))
        return 0;
    // The code unique, the department and the job there: asked in one statement, unless the
    // caller found them so in its own transaction.
    std::vector<bool> found{false, true, true};
    if (!callerChecked) {
        QStringList asked{UniqueQuery("Person", "sCode", t.code, adding ? -1 : nID)};
        if (nDepartID > 0)
            asked << RowQuery("Department", nDepartID);
        if (nJobID > 0)
            asked << RowQuery("Job", nJobID);
        found = HasRows(asked);
    }
    if (found[0])
        return RefuseDuplicate(1, QStringLiteral("人员代码"), t.code);
    if (nDepartID < 1 || !found[1])
        return RefuseMissingRow(3, QStringLiteral("所属部门"), nDepartID);
    if (nSex < -1 || nSex > 1)
        return Refuse(4, QStringLiteral("性别无效。"));
    if (nJobID > 0 && !found.back())
        return RefuseMissingRow(5, QStringLiteral("职位"), nJobID);
    PutText(rs, "sCode", t.code);
    PutText(rs, "sName", t.name);
    rs->PutCollect("nSex", db::Variant(nSex));
    PutID(rs, "nDepartID", nDepartID);
    PutID(rs, "nJobID", nJobID);
    PutText(rs, "sTel", t.tel);
    PutText(rs, "sIdentCode", t.ident);
    PutText(rs, "sNative", t.native);
    PutText(rs, "sRemark", t.remark);
    if (adding)
        rs->PutCollect("bCancellation", db::Variant(false));
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CPersonTable::CancelLation(long nID, QDateTime dtCancellation, QString sRemark) {
    WriteScope scope(*this);
    db::RecordsetPtr rs = OpenTarget("Person", false, nID, QStringLiteral("人员"));
    if (!rs || !RequireDate(10, QStringLiteral("离职日期"), dtCancellation) ||
        !CheckWidth(11, QStringLiteral("备注"), rs, "sCancellationRemark", sRemark) ||
        !RefuseIfUsed(
            QStringLiteral("SELECT nID FROM InOut WHERE nPersonID=%1 AND dtOut IS NULL").arg(nID),
            QStringLiteral("该人员仍住在宿舍中，请先办理迁出，再办理离职。")))
        return 0;
    rs->PutCollect("bCancellation", db::Variant(true));
    rs->PutCollect("dtCancellation", db::Variant(dtCancellation));
    PutText(rs, "sCancellationRemark", sRemark);
    Store(rs, false, nID);
    scope.Commit();
    return 1;
}

int CPersonTable::Delete(long nID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的人员"), "Person", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM InOut WHERE nPersonID=%1").arg(nID),
                      QStringLiteral("该人员有入住记录，不能删除。")) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM LevyxBill WHERE nPersonID=%1").arg(nID),
                      QStringLiteral("该人员有收费单据，不能删除。")))
        return 0;
    Execute(QStringLiteral("DELETE FROM Person WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}

int CPersonTable::CancelCancelLation(long nID) {
    WriteScope scope(*this);
    db::RecordsetPtr rs = OpenTarget("Person", false, nID, QStringLiteral("人员"));
    if (!rs)
        return 0;
    const db::Variant left = rs->GetCollect("bCancellation");
    if (left.IsNull() || !left.ToBool())
        return Refuse(0, QStringLiteral("该人员没有离职，无需取消离职。"));
    rs->PutCollect("bCancellation", db::Variant(false));
    rs->PutCollect("dtCancellation", db::Variant::Null());
    rs->PutCollect("sCancellationRemark", db::Variant::Null());
    Store(rs, false, nID);
    scope.Commit();
    return 1;
}
