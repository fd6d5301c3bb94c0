#include "charges/editors/BillWriter.h"

#include "foundation/core/ZTSQLTrans.h"
#include "outside/database/LevyxBillTable.h"
#include "outside/database/LevyxCertTable.h"
#include "outside/database/LevyxDetTable.h"

#include <list>

namespace {

QString LinePrefix(std::size_t index) {
    return QStringLiteral("第%1行：").arg(index + 1);
}

// Empty when the certificate may go on the bill; else why not.
QString CertificateRefusal(db::ConnectionPtr& connection, long nCertID, long nBillID) {
    if (ZTSQL_SetIsNull(connection,
                        QStringLiteral("SELECT nID FROM LevyxCert WHERE nID=%1").arg(nCertID)))
        return QStringLiteral("该收费凭证已被删除。");
    if (ZTSQL_SetIsNull(connection, QStringLiteral("SELECT nID FROM LevyxCert WHERE nID=%1 AND "
                                                   "(bAcceptFinish=0 OR nID IN (SELECT nCertID "
                                                   "FROM LevyxDet WHERE nBillID=%2))")
                                        .arg(nCertID)
                                        .arg(nBillID)))
        return QStringLiteral("该收费凭证已在其他收费单中收取。");
    return QString();
}

} // namespace

QString BillLineMoney(const QString& shown) {
    QString money = shown;
    money.remove(u',');
    return money.trimmed();
}

bool WriteBill(db::ConnectionPtr& connection, BillDraft& draft, QString& refusal) {
    refusal.clear();
    CZTSQLTrans trans(connection, true);
    CLevyxBillTable bills(connection);
    CLevyxDetTable lines(connection);
    CLevyxCertTable certs(connection);
    for (CBaseTable* table : {static_cast<CBaseTable*>(&bills), static_cast<CBaseTable*>(&lines),
                              static_cast<CBaseTable*>(&certs)})
        table->EnableCtnTrans(0);
    for (const char* name : {"LevyxBill", "LevyxDet", "LevyxCert", "Person", "Room"})
        bills.LockTable(name);

    const bool adding = draft.nID < 1;
    long nBillID = draft.nID;
    auto refuse = [&](CBaseTable& table, const QString& prefix) {
        refusal = prefix + table.GetError();
        trans.Rollback();
        return false;
    };
    if (adding ? !bills.Add(nBillID, draft.dtBill, draft.nPersonID, draft.nRoomID, draft.sRemark)
               : !bills.Edit(nBillID, draft.dtBill, draft.sRemark))
        return refuse(bills, QString());

    std::list<long> kept;
    for (std::size_t i = 0; i < draft.lines.size(); ++i) {
        const BillLine& line = draft.lines[i];
        const QString why = CertificateRefusal(connection, line.nCertID, nBillID);
        if (!why.isEmpty()) {
            refusal = LinePrefix(i) + why;
            trans.Rollback();
            return false;
        }
        long nLineID = -1;
        bool bAdded = true;
        const QString money = BillLineMoney(line.sMoney);
        const int done = adding ? lines.Add(nLineID, nBillID, line.nCertID, money)
                                : lines.AddOrEdit(nLineID, nBillID, line.nCertID, money, bAdded);
        if (!done)
            return refuse(lines, LinePrefix(i));
        if (bAdded && !certs.SetAcceptFinish(line.nCertID))
            return refuse(certs, LinePrefix(i));
        kept.push_back(nLineID);
    }
    if (!adding && !lines.DeleteBillDetNotInID(nBillID, kept))
        return refuse(lines, QString());
    if (!bills.TotalBillMoney(nBillID))
        return refuse(bills, QString());
    trans.Commit();
    draft.nID = nBillID;
    return true;
}
