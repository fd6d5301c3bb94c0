#include "data/DataSetMaker.h"
#include "data/DataVersions.h"
#include "data/tests/MadeDataSetTest.h"
#include "data/tests/SqliteReader.h"

#include <map>
#include <vector>

namespace {

using SchemaTest = MadeDataSetTest;

TEST_F(SchemaTest, CurrentVersionHoldsEveryTableAndView) {
    SqliteReader db(Make(510));
    EXPECT_EQ(db.Tables(), QStringList({"Building",
                                        "BuildingLinkLayerObj",
                                        "Class",
                                        "Department",
                                        "District",
                                        "DistrictLinkLayerObj",
                                        "HostivaRoot",
                                        "InOut",
                                        "Job",
                                        "Layer",
                                        "LayerObj",
                                        "LevyxBill",
                                        "LevyxCert",
                                        "LevyxDet",
                                        "LevyxItem",
                                        "MeterPersonCF",
                                        "MeterPersonCFDet",
                                        "MeterRoomCF",
                                        "MeterRoomCFDet",
                                        "MeterType",
                                        "Operator",
                                        "Person",
                                        "Purview",
                                        "ReadMeter",
                                        "ReadMeterPeriod",
                                        "Room",
                                        "RoomLinkLayerObj",
                                        "RoomThingCount",
                                        "RoomThingInOut",
                                        "System",
                                        "Thing",
                                        "v_ReadMeter",
                                        "v_ReadMeterEx"}));
    QStringList person = {"nID",
                          "sCode",
                          "sName",
                          "nSex",
                          "nDepartID",
                          "nJobID",
                          "sTel",
                          "sNative",
                          "sIdentCode",
                          "sRemark",
                          "bCancellation",
                          "dtCancellation",
                          "sCancellationRemark"};
    person.sort();
    EXPECT_EQ(db.Columns("Person"), person);
    EXPECT_EQ(db.Columns("v_ReadMeter"),
              QStringList({"decValue", "nMeterTypeID", "nMonth", "nRoomID", "nYear"}));
    EXPECT_EQ(db.Columns("v_ReadMeterEx"),
              QStringList({"decPrevValue", "decValue", "nID", "nMeterTypeID", "nPeriodID",
                           "nPrevMonth", "nPrevYear", "nRoomID"}));
}

TEST_F(SchemaTest, EveryVersionCarriesItsSixCharacterVersionAndName) {
    for (int version : datasets::kDataVersions) {
        SqliteReader db(Make(version));
        QString ver = db.Value("SELECT sValue FROM System WHERE sKey = 'DataVer'");
        EXPECT_EQ(ver.size(), 6) << version;
        EXPECT_EQ(ver.trimmed().toInt(), version);
        EXPECT_EQ(db.Value("SELECT sValue FROM System WHERE sKey = 'DataName'"), "Hostiva");
    }
}

TEST_F(SchemaTest, TextsCompareWithoutRegardToCase) {
    SqliteReader db(Make(510, datasets::DataSetContent::Example));
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM Room WHERE sCode = 'a101'"), "1");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM System WHERE sKey = 'DATANAME'"), "1");
}

// Each upgrade step copies some tables whole (the same column set on both sides) and some
// column by column (every listed column on both sides).
struct VersionStep {
    int from;
    int to;
    std::vector<const char*> whole;
    std::map<const char*, std::vector<const char*>> byColumns;
};

TEST_F(SchemaTest, ConsecutiveVersionsFitTheUpgradeCopyPlan) {
    const std::vector<const char*> always = {"Layer",
                                             "LayerObj",
                                             "HostivaRoot",
                                             "District",
                                             "Building",
                                             "DistrictLinkLayerObj",
                                             "BuildingLinkLayerObj",
                                             "RoomLinkLayerObj",
                                             "Department",
                                             "Operator",
                                             "Purview",
                                             "System"};
    auto with = [&](std::vector<const char*> more) {
        std::vector<const char*> all = always;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<VersionStep> steps = {
        {100,
         200,
         with({"Room"}),
         {{"Person", {"nID", "sCode", "sName", "nDepartID", "sRemark"}},
          {"InOut",
           {"nID", "nPersonID", "nRoomID", "nBed", "dtIn", "dtOut", "nInType", "nOutType"}}}},
        {200,
         300,
         with({"Room", "Job", "InOut"}),
         {{"Person", {"nID", "sCode", "sName", "nSex", "nDepartID", "nJobID", "sRemark"}}}},
        {300,
         400,
         with({"Job", "Person", "InOut"}),
         {{"Room", {"nID", "nBuildingID", "sCode", "sNamexx", "sRemark", "nBeds"}}}},
        {400, 500, with({"Room", "Job", "Person", "InOut"}), {}},
        {500,
         510,
         with({"Room", "Job", "InOut", "Thing", "RoomThingInOut", "RoomThingCount"}),
         {{"Person",
           {"nID", "sCode", "sName", "nSex", "sTel", "sNative", "sIdentCode", "nDepartID", "nJobID",
            "sRemark"}}}},
    };
    for (const VersionStep& step : steps) {
        SqliteReader from(Make(step.from)), to(Make(step.to));
        for (const char* table : step.whole) {
            EXPECT_FALSE(from.Columns(table).isEmpty()) << step.from << " " << table;
            EXPECT_EQ(from.Columns(table), to.Columns(table))
                << step.from << " -> " << step.to << " " << table;
        }
        for (const auto& [table, columns] : step.byColumns) {
            EXPECT_NE(from.Columns(table), to.Columns(table)) << step.from << " " << table;
            for (const char* column : columns) {
                EXPECT_TRUE(from.Columns(table).contains(column)) << step.from << " " << column;
                EXPECT_TRUE(to.Columns(table).contains(column)) << step.to << " " << column;
            }
        }
    }
}

TEST_F(SchemaTest, ClassMetersAndChargesFirstAppearInTheCurrentVersion) {
    SqliteReader v500(Make(500)), v400(Make(400)), v100(Make(100));
    for (const char* table : {"Class", "MeterType", "ReadMeter", "LevyxItem", "LevyxCert"})
        EXPECT_TRUE(v500.Columns(table).isEmpty()) << table;
    EXPECT_TRUE(v400.Columns("Thing").isEmpty());
    EXPECT_TRUE(v100.Columns("Job").isEmpty());
}

TEST_F(SchemaTest, ReadingViewFindsTheLatestEarlierPeriodOfTheSameRoomAndMeter) {
    SqliteReader db(Make(510));
    db.Run("INSERT INTO ReadMeterPeriod (nID, nYear, nMonth) VALUES (1, 2005, 12), (2, 2006, 1), "
           "(3, 2006, 2), (4, 2006, 2)");
    // Room 7, meter 1: readings in 2005-12, 2006-02 and, entered later, 2006-01.
    db.Run("INSERT INTO ReadMeter (nID, nPeriodID, nMeterTypeID, nRoomID, decValue) VALUES "
           "(10, 1, 1, 7, '100'), (11, 3, 1, 7, '160'), (12, 2, 1, 7, '130'), "
           "(13, 4, 1, 7, '170'), (14, 2, 2, 7, '5'), (15, 2, 1, 8, '9')");
    EXPECT_EQ(db.Rows("SELECT nID, decPrevValue, nPrevYear, nPrevMonth FROM v_ReadMeterEx "
                      "ORDER BY nID"),
              QStringList({"10|NULL|NULL|NULL", "11|130|2006|1", "12|100|2005|12", "13|130|2006|1",
                           "14|NULL|NULL|NULL", "15|NULL|NULL|NULL"}));
    EXPECT_EQ(db.Value("SELECT nYear * 100 + nMonth FROM v_ReadMeter WHERE nRoomID = 7 AND "
                       "nMeterTypeID = 1 AND nYear * 100 + nMonth < 200602 ORDER BY nYear * 100 + "
                       "nMonth DESC LIMIT 1"),
              "200601");
}

} // namespace
