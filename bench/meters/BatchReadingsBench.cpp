// Opening the batch editor for 2,000 rooms on a data set with 24 months of readings of three
// meter types (the rooms and their previous readings read in groups of 50), beside raw sqlite3
// running one query that returns the same rooms with their previous readings.
#include "bench/GeneratedDataSet.h"
#include "bench/SharedStateMain.h"
#include "data/DataSetMaker.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "meters/ReadMeterAddBatchDlg_MetA.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kDistricts = 4;
constexpr int kBuildings = 40;
constexpr int kRooms = 2000;
constexpr int kMonths = 24; // 2005-01 to 2006-12
constexpr int kMeterTypes = 3;
constexpr long kPeriod = kMonths + 1; // 2007-01, after every stored month
constexpr int kPeriodKey = 200701;

GeneratedDataSet& Files() {
    static GeneratedDataSet readings(
        QStringLiteral("readings.hdb"),
        QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %1) "
            "INSERT INTO District (sCode, sName) SELECT printf('%02d', i), '分区' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %2) "
            "INSERT INTO Building (sCode, sName, nDistrictID) "
            "SELECT printf('B%03d', i), i || '号楼', 1 + i % %1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT %3) "
            "INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) "
            "SELECT printf('R%05d', i), 1 + i % %2, 4, i % 3 FROM n;"
            "INSERT INTO MeterType (sName) VALUES ('水表'), ('电表'), ('燃气表');"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT %4) "
            "INSERT INTO ReadMeterPeriod (nYear, nMonth) SELECT 2005 + i / 12, 1 + i % 12 FROM "
            "n;"
            "INSERT INTO ReadMeterPeriod (nYear, nMonth) VALUES (2007, 1);"
            "INSERT INTO ReadMeter (nPeriodID, nMeterTypeID, nRoomID, decValue) "
            "SELECT p.nID, t.nID, r.nID, (p.nID * 37 + r.nID) || '.5' "
            "FROM ReadMeterPeriod p, MeterType t, Room r WHERE p.nID <= %4;"
            "COMMIT;")
            .arg(kDistricts)
            .arg(kBuildings)
            .arg(kRooms)
            .arg(kMonths));
    return readings;
}

// Runs the editor's set-up without its modal loop.
struct OpenedBatch : CReadMeterAddBatchDlg_MetA {
    using CReadMeterAddBatchDlg_MetA::OnInitDialog;
};

void BatchEditor(benchmark::State& state) {
    CZTVariant& shared = ZTGetVariant();
    ZTF::OpenDb(shared.m_pConnection, Files().path);
    shared.m_nOperatorID = 1;
    QVector<long> rooms;
    for (long id = 1; id <= kRooms; ++id)
        rooms << id;
    for (auto _ : state) {
        auto* editor = new OpenedBatch;
        editor->m_nPeriodID = kPeriod;
        editor->m_nMeterTypeID = 2;
        editor->m_arRoomID = rooms;
        editor->OnInitDialog();
        if (editor->Grid().GetRows() != kRooms + 1 ||
            editor->Grid()
                .GetCellValue(kRooms, CReadMeterAddBatchDlg_MetA::COL_PREV_VALUE)
                .isEmpty())
            state.SkipWithError("the grid does not list every room with its previous reading");
        state.PauseTiming();
        delete editor;
        state.ResumeTiming();
    }
    shared.m_pConnection->Close();
    state.counters["rooms"] = kRooms;
}
BENCHMARK(BatchEditor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each room's previous reading through the (room, meter type) index, the way the view finds it.
const char kOneQuery[] =
    "SELECT Room.nID, Room.sCode, Building.sName, District.sName, (SELECT ReadMeter.decValue "
    "FROM ReadMeter INNER JOIN ReadMeterPeriod ON ReadMeter.nPeriodID=ReadMeterPeriod.nID "
    "WHERE ReadMeter.nRoomID=Room.nID AND ReadMeter.nMeterTypeID=?1 AND "
    "ReadMeterPeriod.nYear*100+ReadMeterPeriod.nMonth<?2 ORDER BY "
    "ReadMeterPeriod.nYear*100+ReadMeterPeriod.nMonth DESC LIMIT 1) "
    "FROM (Room LEFT JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN District ON "
    "Building.nDistrictID=District.nID WHERE Room.nID BETWEEN 1 AND ?3 ORDER BY Room.nID";

void RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Files().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kOneQuery, -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, 2);
        sqlite3_bind_int(stmt, 2, kPeriodKey);
        sqlite3_bind_int(stmt, 3, kRooms);
        int rows = 0, withPrev = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            withPrev += sqlite3_column_type(stmt, 4) != SQLITE_NULL;
        }
        sqlite3_finalize(stmt);
        if (rows != kRooms || withPrev != kRooms)
            state.SkipWithError("the query does not return every room with its previous reading");
    }
    sqlite3_close(db);
    state.counters["rooms"] = kRooms;
}
BENCHMARK(RawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return RunWithSharedState(argc, argv);
}
