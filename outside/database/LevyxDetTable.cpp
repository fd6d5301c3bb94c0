/*
 * Writes and removes the lines that tie certificates to a bill. Add and AddOrEdit both go through
 * Write, which looks for the bill's line of that certificate and then adds it, updates it or
 * refuses. Both delete methods go through DeleteLines, which reopens the certificates before their
 * lines vanish. The bill's stored total is not updated here; CLevyxBillTable::TotalBillMoney does
 * that.
 */
#include "outside/database/LevyxDetTable.h"

#include "outside/database/LevyxMoney.h"

#include <QStringList>

int CLevyxDetTable::Add(long& nID, long nBillID, long nCertID, QString sMoney) {
    return Write(nID, nBillID, nCertID, sMoney, nullptr);
}

int CLevyxDetTable::AddOrEdit(long& nID, long nBillID, long nCertID, QString sMoney, bool& bAdded) {
    return Write(nID, nBillID, nCertID, sMoney, &bAdded);
}

// A null bAdded means an existing line is refused; otherwise its amount is overwritten and bAdded
// reports which case it was.
int CLevyxDetTable::Write(long& nID, long nBillID, long nCertID, const QString& sMoney,
                          bool* bAdded) {
    WriteScope scope(*this);
    db::Decimal money;
    if (!RequireRow(1, QStringLiteral("收费单"), "LevyxBill", nBillID) ||
        !RequireRow(2, QStringLiteral("收费凭证"), "LevyxCert", nCertID) ||
        !RequireDecimal(3, QStringLiteral("收费金额"), sMoney, levyx::MoneyPrecision,
                        levyx::MoneyScale, false, money))
        return 0;
    // The same recordset serves the lookup and the write: a line that is found is the current row
    // to update, and at the end AddNew starts a new one.
    db::RecordsetPtr rs =
        Query(QStringLiteral("SELECT * FROM LevyxDet WHERE nBillID=%1 AND nCertID=%2")
                  .arg(nBillID)
                  .arg(nCertID));
    const bool adding = rs->adoEOF;
    if (!adding && !bAdded) {
        rs->Close();
        return Refuse(2, QStringLiteral("该收费凭证已在本收费单中。"));
    }
    // An existing line was checked when it was added, so only a new one is matched against the
    // bill.
    if (adding && !CheckCertificate(nBillID, nCertID))
        return 0;
    // The id is kept locally until after Commit, so a refused call leaves nID and bAdded
    // untouched.
    long id = adding ? -1 : GetID(rs, "nID");
    if (adding) {
        rs->AddNew();
        rs->PutCollect("nBillID", db::Variant(nBillID));
        rs->PutCollect("nCertID", db::Variant(nCertID));
    }
    rs->PutCollect("decMoney", db::Variant(money));
    Store(rs, adding, id);
    scope.Commit();
    nID = id;
    if (bAdded)
        *bAdded = adding;
    return 1;
}

bool CLevyxDetTable::CheckCertificate(long nBillID, long nCertID) {
    if (!RefuseIfUsed(QStringLiteral("SELECT nID FROM LevyxDet WHERE nCertID=%1 AND nBillID<>%2")
                          .arg(nCertID)
                          .arg(nBillID),
                      QStringLiteral("该收费凭证已在其他收费单中收取。")))
        return false;
    // A row comes back only if the certificate's stay has both the person and the room of the
    // bill; a stay of person 7 in room 3 fails on a bill for person 7 in room 4.
    db::RecordsetPtr rs =
        Query(QStringLiteral("SELECT LevyxBill.nID FROM LevyxBill, LevyxCert, InOut "
                             "WHERE LevyxBill.nID=%1 AND LevyxCert.nID=%2 AND "
                             "InOut.nID=LevyxCert.nInOutID AND "
                             "InOut.nPersonID=LevyxBill.nPersonID AND "
                             "InOut.nRoomID=LevyxBill.nRoomID")
                  .arg(nBillID)
                  .arg(nCertID));
    const bool matches = !rs->adoEOF;
    rs->Close();
    if (!matches)
        Refuse(2, QStringLiteral("该收费凭证不属于本收费单的人员和房间。"));
    return matches;
}

int CLevyxDetTable::DeleteBillDetNotInID(long nBillID, const std::list<long>& keptIDs) {
    WriteScope scope(*this);
    if (!RequireRow(1, QStringLiteral("收费单"), "LevyxBill", nBillID))
        return 0;
    QStringList kept;
    for (long id : keptIDs)
        kept.append(QString::number(id));
    // Ids 4 and 9 give " AND nID NOT IN (4,9)". An empty list must drop the condition, as "NOT IN
    // ()" is not valid SQL, and so deletes every line of the bill.
    DeleteLines(nBillID, kept.isEmpty()
                             ? QString()
                             : QStringLiteral(" AND nID NOT IN (%1)").arg(kept.join(u',')));
    scope.Commit();
    return 1;
}

int CLevyxDetTable::DeleteByBillID(long nBillID) {
    WriteScope scope(*this);
    if (!RequireRow(1, QStringLiteral("收费单"), "LevyxBill", nBillID))
        return 0;
    DeleteLines(nBillID, QString());
    scope.Commit();
    return 1;
}

// Runs inside the caller's WriteScope. Both statements share one FROM and WHERE text, so the
// certificates reopened are those of the lines deleted.
void CLevyxDetTable::DeleteLines(long nBillID, const QString& condition) {
    const QString lines =
        QStringLiteral(" FROM LevyxDet WHERE nBillID=%1").arg(nBillID) + condition;
    // Must come before the DELETE, because the subquery reads the certificate ids from those
    // lines.
    Execute(QStringLiteral("UPDATE LevyxCert SET bAcceptFinish=0 WHERE nID IN (SELECT nCertID") +
            lines + QLatin1Char(')'));
    Execute(QStringLiteral("DELETE") + lines);
}
