// Meter readings, charging-template variables and the common charges: amounts and readings
// as decimal texts, and the rules that refuse a write.
#include "TableFixture.h"

#include "outside/database/LevyxBillTable.h"
#include "outside/database/LevyxCertTable.h"
#include "outside/database/LevyxDetTable.h"
#include "outside/database/LevyxItemTable.h"
#include "outside/database/MeterCFDetTable.h"
#include "outside/database/ReadMeterTable.h"
#include "platform/WallClock.h"

namespace {

auto AddVariable(const char* name, const char* express, bool target) {
    return With<CMeterRoomCFDetTable>([=](auto& t) {
        long id = -1;
        return t.Add(id, 1, QString::fromUtf8(name), QString::fromUtf8(express), target);
    });
}

auto AddCert(long item, long stay, const char* money) {
    return With<CLevyxCertTable>([=](auto& t) {
        long id = -1;
        return t.Add(id, item, stay, QString::fromUtf8(money));
    });
}

} // namespace

TEST_F(TableTest, ChargeWritesAreRefusedOnTheFieldAndChangeNoRow) {
    Exec(QStringLiteral("INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, nInType) "
                        "VALUES (4, 4, 3, 0, #2006-01-01#, 1)"));
    ExpectRefusals({
        {"reading not a number", With<CReadMeterTable>([](auto& t) {
             long id = -1;
             return t.Add(id, 2, 1, 1, QStringLiteral("12o"));
         }),
         1003, "本次读数“12o”不是有效的数字"},
        {"reading empty", With<CReadMeterTable>([](auto& t) {
             long id = -1;
             return t.Add(id, 2, 1, 1, QString());
         }),
         1003, "本次读数不能为空"},
        {"reading negative",
         With<CReadMeterTable>([](auto& t) { return t.EditReadValue(1, QStringLiteral("-1")); }),
         1003, "不能小于零"},
        {"reading with five decimals", With<CReadMeterTable>([](auto& t) {
             return t.EditReadValue(1, QStringLiteral("1.00001"));
         }),
         1003, "最多只能有4位小数"},
        {"reading of a gone period", With<CReadMeterTable>([](auto& t) {
             long id = -1;
             return t.Add(id, 99, 1, 1, QStringLiteral("1"));
         }),
         1001, "读取年月不存在"},
        {"variable name of another, other case", AddVariable("单价", "1", false), 1001, "已经存在"},
        {"variable name with a bracket", AddVariable("a[b", "1", false), 1001, "不能含有"},
        {"expression empty", AddVariable("系数", "", false), 1002, "计算表达式不能为空"},
        {"unknown variable", AddVariable("系数", "[数量]*2", false), 1002, "变量“数量”不存在"},
        {"unknown system variable", AddVariable("系数", "<人数>", false), 1002,
         "系统变量“人数”不存在"},
        {"unpaired bracket", AddVariable("系数", "[单价*2", false), 1002, "没有成对出现"},
        {"itself", AddVariable("系数", "[系数]+1", false), 1002, "不能引用变量自身"},
        {"second final result", AddVariable("系数", "[单价]", true), 1003,
         "只能设置一个最终计算结果"},
        {"cycle through another variable", With<CMeterRoomCFDetTable>([](auto& t) {
             long id = 1;
             return t.Edit(id, QStringLiteral("单价"), QStringLiteral("[电费]/2"), false);
         }),
         1002, "循环引用"},
        {"renaming a variable that another names", With<CMeterRoomCFDetTable>([](auto& t) {
             long id = 1;
             return t.Edit(id, QStringLiteral("价格"), QStringLiteral("0.5"), false);
         }),
         1001, "不能改名"},
        {"system variable in a person template", With<CMeterPersonCFDetTable>([](auto& t) {
             long id = -1;
             return t.Add(id, 1, QStringLiteral("量"), QStringLiteral("<当月走表量>"), false);
         }),
         1002, "系统变量“当月走表量”不存在"},
        {"item name of another", With<CLevyxItemTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("住宿费"), QString());
         }),
         1001, "收费项目名称“住宿费”已经存在"},
        {"item delete with certificates",
         With<CLevyxItemTable>([](auto& t) { return t.Delete(1); }), 0, "已生成收费凭证"},
        {"certificate amount not a number", AddCert(2, 3, "十元"), 1003, "不是有效的数字"},
        {"certificate amount with three decimals", AddCert(2, 3, "1.005"), 1003,
         "最多只能有2位小数"},
        {"second certificate of an item for a stay", AddCert(1, 1, "1"), 1002, "不能重复生成"},
        {"certificate of a gone stay", AddCert(2, 99, "1"), 1002, "住宿记录不存在"},
        {"certificate delete while on a bill",
         With<CLevyxCertTable>([](auto& t) { return t.Delete(1); }), 0, "已在收费单中收取"},
        {"bill of a gone room", With<CLevyxBillTable>([](auto& t) {
             long id = -1;
             return t.Add(id, platform::WallClock(QDate(2006, 3, 1), QTime(8, 0)), 1, 99,
                          QString());
         }),
         1003, "房间不存在"},
        {"bill delete with lines", With<CLevyxBillTable>([](auto& t) { return t.Delete(1); }), 0,
         "还有收费明细"},
        {"line of a certificate of another person", With<CLevyxDetTable>([](auto& t) {
             long id = -1;
             return t.Add(id, 1, 3, QStringLiteral("280"));
         }),
         1002, "不属于本收费单的人员和房间"},
        {"line of a certificate already on the bill", With<CLevyxDetTable>([](auto& t) {
             long id = -1;
             return t.Add(id, 1, 1, QStringLiteral("300"));
         }),
         1002, "已在本收费单中"},
        {"line amount negative", With<CLevyxDetTable>([](auto& t) {
             long id = -1;
             bool added = false;
             return t.AddOrEdit(id, 1, 2, QStringLiteral("-50"), added);
         }),
         1003, "不能小于零"},
    });
}

TEST_F(TableTest, ReadingOfARoomAlreadyReadReplacesItsOneReading) {
    CReadMeterTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.Add(id, 1, 1, 1, QStringLiteral("1,234.5678")), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM ReadMeter WHERE nPeriodID=1 AND nRoomID=1")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT decValue FROM ReadMeter WHERE nID=1")),
              QStringLiteral("1234.5678"));
    ASSERT_EQ(table.Add(id, 2, 1, 1, QStringLiteral("1300")), 1);
    EXPECT_GT(id, 1);
}

TEST_F(TableTest, BillTotalIsTheExactSumOfItsLinesAndRemovedLinesReopenCertificates) {
    CLevyxBillTable bills(conn_);
    CLevyxDetTable lines(conn_);
    CLevyxCertTable certs(conn_);
    long line = -1;
    bool added = false;
    ASSERT_EQ(lines.AddOrEdit(line, 1, 2, QStringLiteral("0.10"), added), 1);
    EXPECT_TRUE(added);
    ASSERT_EQ(certs.SetAcceptFinish(2), 1);
    long same = -1;
    ASSERT_EQ(lines.AddOrEdit(same, 1, 1, QStringLiteral("1,000.20"), added), 1);
    EXPECT_FALSE(added);
    EXPECT_EQ(same, 1);
    ASSERT_EQ(bills.TotalBillMoney(1), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT decTotalMoney FROM LevyxBill WHERE nID=1")),
              QStringLiteral("1000.30"));

    ASSERT_EQ(lines.DeleteBillDetNotInID(1, {same}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxDet WHERE nBillID=1")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT bAcceptFinish FROM LevyxCert WHERE nID=2")),
              QStringLiteral("0"));

    // Deleting the bill as the bills page does.
    ASSERT_EQ(certs.SetNoAcceptFinishByChargeBillID(1), 1);
    ASSERT_EQ(lines.DeleteByBillID(1), 1);
    ASSERT_EQ(bills.Delete(1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxCert WHERE bAcceptFinish<>0")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxBill")), 0);
}

TEST_F(TableTest, NewBillStartsAtZeroAndCertificatesStartOpen) {
    CLevyxBillTable bills(conn_);
    long bill = -1;
    ASSERT_EQ(bills.Add(bill, platform::WallClock(QDate(2006, 3, 1), QTime(8, 15, 30)), 5, 2,
                        QStringLiteral("现金")),
              1);
    EXPECT_EQ(Value(QStringLiteral("SELECT decTotalMoney FROM LevyxBill WHERE nID=%1").arg(bill)),
              QStringLiteral("0.00"));
    CLevyxCertTable certs(conn_);
    long cert = -1;
    ASSERT_EQ(certs.Add(cert, 2, 3, QStringLiteral("12.5")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxCert WHERE nID=%1 AND bAcceptFinish=0 AND "
                                   "decMoney=12.5")
                        .arg(cert)),
              1);
}

TEST_F(TableTest, BillEditStoresDateAndRemarkAndKeepsPersonRoomAndTotal) {
    CLevyxBillTable bills(conn_);
    long bill = -1;
    ASSERT_EQ(bills.Add(bill, platform::WallClock(QDate(2006, 3, 1), QTime(8, 0)), 5, 2, QString()),
              1);
    ASSERT_EQ(bills.Edit(bill, platform::WallClock(QDate(2006, 3, 2), QTime(9, 15)),
                         QStringLiteral("转账")),
              1);
    EXPECT_EQ(Value(QStringLiteral("SELECT sRemark FROM LevyxBill WHERE nID=%1 AND nPersonID=5 AND "
                                   "nRoomID=2 AND decTotalMoney=0 AND dtBill=#2006-03-02 09:15:00#")
                        .arg(bill)),
              QStringLiteral("转账"));
    ASSERT_EQ(bills.Edit(bill, platform::WallClock(QDate(2006, 3, 2), QTime(9, 15)), QString()), 1);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT * FROM LevyxBill WHERE nID=%1 AND sRemark IS NULL").arg(bill)),
        1);
    EXPECT_EQ(bills.Edit(999, platform::WallClock(QDate(2006, 3, 2)), QString()), 0);
    EXPECT_FALSE(bills.GetError().isEmpty());
}
