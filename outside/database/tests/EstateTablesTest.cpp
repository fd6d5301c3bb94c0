// Districts, buildings, rooms and layers: what is stored, and the rules that refuse a write.
#include "TableFixture.h"

#include "outside/database/BuildingTable.h"
#include "outside/database/DistrictTable.h"
#include "outside/database/LayerTable.h"
#include "outside/database/RoomTable.h"

namespace {

QString Repeat(int n) {
    return QString(n, QLatin1Char('x'));
}

} // namespace

TEST_F(TableTest, DistrictAddStoresTrimmedTextsAndEmptyRemarkAsNull) {
    CDistrictTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.Add(id, QStringLiteral(" 03 "), QStringLiteral("南区 "), QString()), 1);
    EXPECT_GT(id, 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM District WHERE nID=%1 AND sCode='03' AND "
                                   "sName='南区' AND sRemark IS NULL")
                        .arg(id)),
              1);
    ASSERT_EQ(table.Edit(id, QStringLiteral("03"), QStringLiteral("南区"), QStringLiteral("新")),
              1);
    EXPECT_EQ(Value(QStringLiteral("SELECT sRemark FROM District WHERE nID=%1").arg(id)),
              QStringLiteral("新"));
    // Its own code and name do not count as taken.
    EXPECT_EQ(table.Edit(1, QStringLiteral("01"), QStringLiteral("东区"), QString()), 1);
}

TEST_F(TableTest, EstateWritesAreRefusedOnTheFieldAndChangeNoRow) {
    Exec(QStringLiteral("INSERT INTO District (nID, sCode, sName) VALUES (3, '03', '南区')"));
    Exec(QStringLiteral("INSERT INTO DistrictLinkLayerObj (nObjID, nDistrictID) VALUES (1, 3)"));
    Exec(QStringLiteral("INSERT INTO ReadMeter (nPeriodID, nMeterTypeID, nRoomID, decValue) "
                        "VALUES (1, 1, 3, 7)"));
    ExpectRefusals({
        {"district code blank", With<CDistrictTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("  "), QStringLiteral("北区"), QString());
         }),
         1001, "分区代码不能为空"},
        {"district name empty", With<CDistrictTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("09"), QString(), QString());
         }),
         1002, "分区名称不能为空"},
        {"district name of another district", With<CDistrictTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("09"), QStringLiteral("东区"), QString());
         }),
         1002, "分区名称“东区”已经存在"},
        {"district code too long", With<CDistrictTable>([](auto& t) {
             long id = -1;
             return t.Add(id, Repeat(21), QStringLiteral("北区"), QString());
         }),
         1001, "不能超过20个字符"},
        {"district edit to another's code", With<CDistrictTable>([](auto& t) {
             return t.Edit(2, QStringLiteral("01"), QStringLiteral("西区"), QString());
         }),
         1001, "分区代码“01”已经存在"},
        {"district edit of a gone district", With<CDistrictTable>([](auto& t) {
             return t.Edit(99, QStringLiteral("09"), QStringLiteral("北区"), QString());
         }),
         0, "不存在"},
        {"district delete with buildings",
         With<CDistrictTable>([](auto& t) { return t.Delete(1, 1); }), 0, "还有大楼"},
        {"district delete keeping links that exist",
         With<CDistrictTable>([](auto& t) { return t.Delete(3, 0); }), 0, "已链接到图层"},
        {"district delete of a gone district",
         With<CDistrictTable>([](auto& t) { return t.Delete(99, 1); }), 0, "不存在"},
        {"building code of another, other case", With<CBuildingTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("a"), QStringLiteral("三号楼"), 1, QString());
         }),
         1001, "大楼代码“a”已经存在"},
        {"building without district", With<CBuildingTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("C"), QStringLiteral("三号楼"), -1, QString());
         }),
         1003, "请选择隶属分区"},
        {"building in a gone district", With<CBuildingTable>([](auto& t) {
             return t.Edit(2, QStringLiteral("B"), QStringLiteral("二号楼"), 99, QString());
         }),
         1003, "隶属分区不存在"},
        {"building delete with rooms", With<CBuildingTable>([](auto& t) { return t.Delete(1, 1); }),
         0, "还有房间"},
        {"room number empty", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QString(), QString(), 1, 2, 0, QString());
         }),
         1001, "房间号不能为空"},
        {"room number of another room, other case", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("a101"), QString(), 2, 2, 0, QString());
         }),
         1001, "房间号“a101”已经存在"},
        {"room without building", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("B201"), QString(), -1, 2, 0, QString());
         }),
         1003, "请选择隶属大楼"},
        {"room with negative beds", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("B201"), QString(), 2, -1, 0, QString());
         }),
         1004, "床位数必须在0到99之间"},
        {"room with too many beds", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("B201"), QString(), 2, 100, 0, QString());
         }),
         1004, "床位数必须在0到99之间"},
        {"room kind of the empty item", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("B201"), QString(), 2, 2, 3, QString());
         }),
         1005, "请选择房间类型"},
        {"room kind not chosen", With<CRoomTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("B201"), QString(), 2, 2, -1, QString());
         }),
         1005, "请选择房间类型"},
        {"room beds below an occupied bed", With<CRoomTable>([](auto& t) {
             return t.Edit(2, QStringLiteral("A102"), QString(), 1, 1, 1, QString());
         }),
         1004, "2号床位仍有人入住"},
        {"female room with a woman made male", With<CRoomTable>([](auto& t) {
             return t.Edit(2, QStringLiteral("A102"), QString(), 1, 2, 0, QString());
         }),
         1005, "不能改为男性宿舍"},
        {"room delete with stays", With<CRoomTable>([](auto& t) { return t.Delete(1, 1); }), 0,
         "住宿记录"},
        {"room delete with readings", With<CRoomTable>([](auto& t) { return t.Delete(3, 1); }), 0,
         "仪表读数"},
        {"room delete keeping links that exist",
         With<CRoomTable>([](auto& t) { return t.Delete(4, 0); }), 0, "已链接到图层"},
        {"layer delete of a gone layer", With<CLayerTable>([](auto& t) { return t.Delete(99, 1); }),
         0, "不存在"},
    });
}

TEST_F(TableTest, RoomEditKeepsWhatItsResidentsNeed) {
    CRoomTable table(conn_);
    // Stay 1 holds bed 0 of the male room A101: one bed is enough, and a family room fits.
    EXPECT_EQ(table.Edit(1, QStringLiteral("A101"), QString(), 1, 1, 2, QString()), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT nBeds FROM Room WHERE nID=1")), QStringLiteral("1"));
    // An ended stay in a bed does not hold it.
    Exec(QStringLiteral("UPDATE InOut SET dtOut=#2006-03-01# WHERE nID=3"));
    EXPECT_EQ(table.Edit(2, QStringLiteral("A102"), QString(), 1, 1, 1, QString()), 1);
}

TEST_F(TableTest, DistrictDeleteWithItsLayerInTheCallersTransaction) {
    Exec(QStringLiteral("DELETE FROM Building WHERE nID=2"));
    Exec(QStringLiteral("INSERT INTO Layer (nID, sName) VALUES (3, '西区图')"));
    Exec(QStringLiteral("INSERT INTO LayerObj (nID, nLayerID, nType) VALUES (2, 3, 1)"));
    Exec(QStringLiteral("INSERT INTO DistrictLinkLayerObj (nObjID, nDistrictID) VALUES (2, 2)"));
    Exec(QStringLiteral("INSERT INTO BuildingLinkLayerObj (nObjID, nBuildingID) VALUES (2, 1)"));
    Exec(QStringLiteral("UPDATE District SET nLayerID=3 WHERE nID=2"));

    CDistrictTable districts(conn_);
    CLayerTable layers(conn_);
    districts.EnableCtnTrans(0);
    layers.EnableCtnTrans(0);
    conn_->BeginTrans();
    ASSERT_EQ(districts.Delete(2, 1), 1);
    ASSERT_EQ(layers.Delete(3, 1), 1);
    conn_->CommitTrans();

    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM District WHERE nID=2")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Layer WHERE nID=3")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LayerObj WHERE nLayerID=3")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM DistrictLinkLayerObj WHERE nObjID=2")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM BuildingLinkLayerObj WHERE nObjID=2")), 0);
    // The other district's link and map object stay.
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM DistrictLinkLayerObj WHERE nObjID=1")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LayerObj WHERE nID=1")), 1);
}

TEST_F(TableTest, LayerThatAnotherRecordShowsIsKept) {
    Exec(QStringLiteral("UPDATE Building SET nLayerID=2 WHERE nID=2"));
    CLayerTable layers(conn_);
    EXPECT_EQ(layers.Delete(2, 1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Layer WHERE nID=2")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LayerObj WHERE nLayerID=2")), 1);
}

TEST_F(TableTest, RoomDeleteTakesItsMapLinks) {
    CRoomTable table(conn_);
    ASSERT_EQ(table.Delete(4, 1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Room WHERE nID=4")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM RoomLinkLayerObj WHERE nRoomID=4")), 0);
}
