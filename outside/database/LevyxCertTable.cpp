/*
 * Creates charge certificates and switches their collected flag, bAcceptFinish. A certificate
 * starts open, SetAcceptFinish marks it collected, and SetNoAcceptFinishByChargeBillID opens those
 * on one bill again. The flag and the bill lines in LevyxDet are separate records of the same
 * collection, so Delete looks at both. Each method works in its own WriteScope and commits only
 * after its checks have passed.
 */
#include "outside/database/LevyxCertTable.h"

#include "outside/database/LevyxMoney.h"

int CLevyxCertTable::Add(long& nID, long nItemID, long nInOutID, QString sMoney) {
    WriteScope scope(*this);
    // The item, the stay and an earlier certificate are looked up in one query: a batch makes
    // a certificate for thousands of stays, one write each. A missing row is refused by
    // RequireRow, with its own text.
    long items = 0, stays = 0, certs = 0;
    // With an id of 0 or less the query is skipped and the counts stay 0, which sends that id to
    // RequireRow below.
    if (nItemID > 0 && nInOutID > 0) {
        db::RecordsetPtr rs = Query(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM LevyxItem WHERE nID=%1) AS nItems, "
                           "(SELECT COUNT(*) FROM InOut WHERE nID=%2) AS nStays, "
                           "(SELECT COUNT(*) FROM LevyxCert WHERE nItemID=%1 AND nInOutID=%2) "
                           "AS nCerts")
                .arg(nItemID)
                .arg(nInOutID));
        items = rs->GetCollect("nItems").ToInt32();
        stays = rs->GetCollect("nStays").ToInt32();
        certs = rs->GetCollect("nCerts").ToInt32();
        rs->Close();
    }
    db::Decimal money;
    // RequireRow runs only for a count of 0: with nItems 1 and nStays 0, just the stay is looked
    // up again to produce its refusal.
    if ((items == 0 && !RequireRow(1, QStringLiteral("收费项目"), "LevyxItem", nItemID)) ||
        (stays == 0 && !RequireRow(2, QStringLiteral("住宿记录"), "InOut", nInOutID)) ||
        !RequireDecimal(3, QStringLiteral("收费金额"), sMoney, levyx::MoneyPrecision,
                        levyx::MoneyScale, false, money))
        return 0;
    // Tested after the fields, so a missing row or a bad amount is reported before the duplicate.
    if (certs > 0)
        return Refuse(2, QStringLiteral("该住宿记录已有此收费项目的收费凭证，不能重复生成。"));
    db::RecordsetPtr rs = OpenTarget("LevyxCert", true, -1, QString());
    rs->PutCollect("nItemID", db::Variant(nItemID));
    rs->PutCollect("nInOutID", db::Variant(nInOutID));
    rs->PutCollect("decMoney", db::Variant(money));
    rs->PutCollect("bAcceptFinish", db::Variant(false));
    Store(rs, true, nID);
    scope.Commit();
    return 1;
}

// Adding a bill line does not set this flag, so collecting a certificate takes this call as well.
int CLevyxCertTable::SetAcceptFinish(long nID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("收费凭证"), "LevyxCert", nID))
        return 0;
    Execute(QStringLiteral("UPDATE LevyxCert SET bAcceptFinish=1 WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}

int CLevyxCertTable::SetNoAcceptFinishByChargeBillID(long nBillID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("收费单"), "LevyxBill", nBillID))
        return 0;
    // The certificates are found through the bill's lines, so this must run while the lines still
    // exist; afterwards the subquery would match nothing.
    Execute(QStringLiteral("UPDATE LevyxCert SET bAcceptFinish=0 WHERE nID IN "
                           "(SELECT nCertID FROM LevyxDet WHERE nBillID=%1)")
                .arg(nBillID));
    scope.Commit();
    return 1;
}

int CLevyxCertTable::Delete(long nID) {
    WriteScope scope(*this);
    // A line can exist while the flag is still 0, and the flag can be set without a line, so
    // neither test replaces the other.
    if (!RequireRow(0, QStringLiteral("要删除的收费凭证"), "LevyxCert", nID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM LevyxDet WHERE nCertID=%1").arg(nID),
                      QStringLiteral("该收费凭证已在收费单中收取，不能删除。")) ||
        !RefuseIfUsed(
            QStringLiteral("SELECT nID FROM LevyxCert WHERE nID=%1 AND bAcceptFinish<>0").arg(nID),
            QStringLiteral("该收费凭证已收取，不能删除。")))
        return 0;
    Execute(QStringLiteral("DELETE FROM LevyxCert WHERE nID=%1").arg(nID));
    scope.Commit();
    return 1;
}
