/*
 * Keeps the head rows of charge bills: who paid, for which room, when and how much in total. Each
 * method opens a WriteScope, checks its input, writes and commits, and returns 0 without
 * committing when a check refuses. CLevyxDetTable writes the lines but leaves decTotalMoney alone,
 * so TotalBillMoney has to run after the lines have changed.
 */
#include "outside/database/LevyxBillTable.h"

#include "outside/database/DecimalText.h"
#include "outside/database/LevyxMoney.h"

int CLevyxBillTable::Add(long& nID, QDateTime dtBill, long nPersonID, long nRoomID,
                         QString sRemark) {
    WriteScope scope(*this);
    if (!RequireDate(1, QStringLiteral("收款日期"), dtBill) ||
        !RequireRow(2, QStringLiteral("交款人员"), "Person", nPersonID) ||
        !RequireRow(3, QStringLiteral("房间"), "Room", nRoomID))
        return 0;
    db::RecordsetPtr rs = OpenTarget("LevyxBill", true, -1, QString());
    if (!CheckWidth(4, QStringLiteral("备注"), rs, "sRemark", sRemark))
        return 0;
    rs->PutCollect("dtBill", db::Variant(dtBill));
    rs->PutCollect("nPersonID", db::Variant(nPersonID));
    rs->PutCollect("nRoomID", db::Variant(nRoomID));
    // A new bill has no lines, so it starts with a zero in the two decimals of the money columns.
    rs->PutCollect("decTotalMoney", db::Variant(db::Decimal().Rescaled(levyx::MoneyScale)));
    PutText(rs, "sRemark", sRemark);
    Store(rs, true, nID);
    scope.Commit();
    return 1;
}

// Person and room cannot be changed here because CLevyxDetTable matches a certificate's stay
// against them only when it adds a line.
int CLevyxBillTable::Edit(long nID, QDateTime dtBill, QString sRemark) {
    WriteScope scope(*this);
    if (!RequireDate(1, QStringLiteral("收款日期"), dtBill))
        return 0;
    db::RecordsetPtr rs = OpenTarget("LevyxBill", false, nID, QStringLiteral("收费单"));
    if (!rs || !CheckWidth(4, QStringLiteral("备注"), rs, "sRemark", sRemark))
        return 0;
    rs->PutCollect("dtBill", db::Variant(dtBill));
    PutText(rs, "sRemark", sRemark);
    Store(rs, false, nID);
    scope.Commit();
    return 1;
}

int CLevyxBillTable::TotalBillMoney(long nBillID) {
    WriteScope scope(*this);
    db::RecordsetPtr bill = OpenTarget("LevyxBill", false, nBillID, QStringLiteral("收费单"));
    if (!bill)
        return 0;
    // Summed here, decimal by decimal: an SQL SUM would go through floating point.
    DecimalSum total(levyx::MoneyScale);
    db::RecordsetPtr lines =
        Query(QStringLiteral("SELECT decMoney FROM LevyxDet WHERE nBillID=%1").arg(nBillID));
    for (; !lines->adoEOF; lines->MoveNext()) {
        const db::Variant money = lines->GetCollect("decMoney");
        // A line without an amount adds nothing: 12.50, NULL and 7.25 make 19.75.
        if (!money.IsNull())
            total.Add(money.ToDecimal());
    }
    lines->Close();
    const std::optional<db::Decimal> sum = total.Result(levyx::MoneyPrecision);
    // No value comes back when the sum does not fit 18 digits, two of them decimals; the stored
    // total then stays as it was.
    if (!sum)
        return Refuse(0, QStringLiteral("收费单的合计金额超出允许的范围。"));
    bill->PutCollect("decTotalMoney", db::Variant(*sum));
    Store(bill, false, nBillID);
    scope.Commit();
    return 1;
}

int CLevyxBillTable::Delete(long nBillID) {
    WriteScope scope(*this);
    // Lines have to go first, for example through CLevyxDetTable::DeleteByBillID, which also
    // reopens their certificates.
    if (!RequireRow(0, QStringLiteral("要删除的收费单"), "LevyxBill", nBillID) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM LevyxDet WHERE nBillID=%1").arg(nBillID),
                      QStringLiteral("该收费单中还有收费明细，不能删除。")))
        return 0;
    Execute(QStringLiteral("DELETE FROM LevyxBill WHERE nID=%1").arg(nBillID));
    scope.Commit();
    return 1;
}
