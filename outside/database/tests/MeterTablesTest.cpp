// Room charging templates, reading periods and the deletes of readings and variables.
#include "TableFixture.h"
#include "platform/testing/QueryText.h"

#include "outside/database/MeterCFDetTable.h"
#include "outside/database/MeterRoomCFTable.h"
#include "outside/database/ReadMeterPeriodTable.h"
#include "outside/database/ReadMeterTable.h"

namespace {

auto AddTemplate(long type, const char* name) {
    return With<CMeterRoomCFTable>([=](auto& t) {
        long id = -1;
        return t.Add(id, type, QString::fromUtf8(name));
    });
}

} // namespace

TEST_F(TableTest, MeterWritesAreRefusedOnTheFieldAndChangeNoRow) {
    ExpectRefusals({
        {"template without a meter type", AddTemplate(-1, "水费"), 1001, "请选择仪表类型"},
        {"template of a missing meter type", AddTemplate(9, "水费"), 1001, "仪表类型不存在"},
        {"template without a name", AddTemplate(1, "  "), 1002, "模板名称不能为空"},
        {"template name taken in its meter type", AddTemplate(1, "电费"), 1002, "已经存在"},
        {"template name beyond the column",
         AddTemplate(1, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六"
                        "七八九十一二三四五六七八九十一"),
         1002, "不能超过50个字符"},
        {"delete of a missing template",
         With<CMeterRoomCFTable>([](auto& t) { return t.Delete(7); }), 0, "不存在"},
        {"delete of a variable another one names",
         With<CMeterRoomCFDetTable>([](auto& t) { return t.Delete(1); }), 0, "不能删除"},
        {"delete of a missing variable",
         With<CMeterRoomCFDetTable>([](auto& t) { return t.Delete(9); }), 0, "不存在"},
        {"delete of a missing reading", With<CReadMeterTable>([](auto& t) { return t.Delete(5); }),
         0, "不存在"},
        {"period of month 13", With<CReadMeterPeriodTable>([](auto& t) {
             long id = -1;
             return t.Obtain(id, 2006, 13);
         }),
         1002, "月份"},
        {"period of year 0", With<CReadMeterPeriodTable>([](auto& t) {
             long id = -1;
             return t.Obtain(id, 0, 1);
         }),
         1001, "年份"},
    });
}

TEST_F(TableTest, TemplateNameIsUniqueOnlyWithinItsMeterType) {
    Exec(QStringLiteral("INSERT INTO MeterType (nID, sName) VALUES (2, '水表')"));
    CMeterRoomCFTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.Add(id, 2, QStringLiteral(" 电费 ")), 1) << table.GetError().toStdString();
    EXPECT_GT(id, 1);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT sName || '|' || nMeterTypeID FROM MeterRoomCF WHERE nID=%1")
                  .arg(id)),
        QStringLiteral("电费|2"));
}

TEST_F(TableTest, TemplateIsDeletedWithItsVariablesAndOthersStay) {
    Exec(
        QStringLiteral("INSERT INTO MeterRoomCF (nID, nMeterTypeID, sName) VALUES (2, 1, '水费')"));
    Exec(QStringLiteral(
        "INSERT INTO MeterRoomCFDet (nID, nCFID, sName, sExpress) VALUES (3, 2, '单价', '2')"));
    CMeterRoomCFTable table(conn_);
    ASSERT_EQ(table.Delete(1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM MeterRoomCF")), 1);
    EXPECT_EQ(testing_support::JoinedRows(conn_, "SELECT nID FROM MeterRoomCFDet ORDER BY nID"),
              "3");
}

TEST_F(TableTest, UnreferencedVariableAndReadingAreDeleted) {
    CMeterRoomCFDetTable variables(conn_);
    ASSERT_EQ(variables.Delete(2), 1); // the final result; nothing names it
    ASSERT_EQ(variables.Delete(1), 1); // no longer named by 电费
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM MeterRoomCFDet")), 0);
    CReadMeterTable readings(conn_);
    ASSERT_EQ(readings.Delete(1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM ReadMeter")), 0);
}

TEST_F(TableTest, PeriodIsFoundOrMadeOnceAndRemovedOnlyWhenUnused) {
    CReadMeterPeriodTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.Obtain(id, 2006, 2), 1);
    EXPECT_EQ(id, 2);
    ASSERT_EQ(table.Obtain(id, 2007, 12), 1);
    const long made = id;
    EXPECT_GT(made, 2);
    ASSERT_EQ(table.Obtain(id, 2007, 12), 1);
    EXPECT_EQ(id, made);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM ReadMeterPeriod")), 3);
    ASSERT_EQ(table.DeleteIfUnused(1), 1); // holds reading 1
    ASSERT_EQ(table.DeleteIfUnused(made), 1);
    EXPECT_EQ(testing_support::JoinedRows(conn_, "SELECT nID FROM ReadMeterPeriod ORDER BY nID"),
              "1,2");
}
