// The room usage page and one move-in on a large data set, beside what a Qt developer would
// build for the same list and raw sqlite3 for the same write.
#include "bench/GeneratedDataSet.h"
#include "bench/PageOpens.h"
#include "bench/SharedStateMain.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/InOutTable.h"
#include "outside/pages/RoomResideDlg_Ps.h"
#include "platform/WallClock.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kDistricts = 20;
constexpr int kBuildings = 200;
constexpr int kRooms = 20000;
constexpr int kBedsPerRoom = 3;
constexpr int kStays = 40000;
constexpr int kPersons = kStays + 1000; // the last thousand hold no stay

const char kOccupantsQuery[] =
    "SELECT Room.sCode, Building.sName, InOut.nBed, Person.sCode, Person.sName FROM (Room INNER "
    "JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN (SELECT * FROM InOut WHERE dtOut "
    "IS NULL) AS InOut ON InOut.nRoomID=Room.nID LEFT JOIN Person ON InOut.nPersonID=Person.nID "
    "ORDER BY Building.sCode, Room.sCode, InOut.nBed";

// Stays fill the first two beds of every room: 40,000 of the 60,000 beds.
GeneratedDataSet& Files() {
    static GeneratedDataSet residence(
        QStringLiteral("residence.hdb"),
        QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %1) "
            "INSERT INTO District (sCode, sName) SELECT printf('%02d', i), '分区' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %2) "
            "INSERT INTO Building (sCode, sName, nDistrictID) "
            "SELECT printf('B%03d', i), i || '号楼', 1 + i % %1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT %3) "
            "INSERT INTO Room (nID, sCode, nBuildingID, nBeds, nSex) "
            "SELECT i + 1, printf('R%05d', i), 1 + i / (%3 / %2), %4, 2 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %6) "
            "INSERT INTO Person (nID, sCode, sName, nSex, bCancellation) "
            "SELECT i, printf('P%06d', i), '住宿人员' || i, i % 2, 0 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT %5) "
            "INSERT INTO InOut (nPersonID, nRoomID, nBed, dtIn, nInType) "
            "SELECT i + 1, 1 + i / 2, i % 2, '2006-01-01 00:00:00', 1 FROM n;"
            "COMMIT;")
            .arg(kDistricts)
            .arg(kBuildings)
            .arg(kRooms)
            .arg(kBedsPerRoom)
            .arg(kStays)
            .arg(kPersons));
    return residence;
}

void OpenShared() {
    CZTVariant& shared = ZTGetVariant();
    ZTF::OpenDb(shared.m_pConnection, Files().path);
    shared.m_nOperatorID = 1;
}

void RoomResidePage(benchmark::State& state) {
    OpenShared();
    MeasurePageOpens<CRoomResideDlg_Ps>(
        state,
        [](CRoomResideDlg_Ps& page) {
            return page.m_map.GetGroupCount() == kBuildings && page.StayOfBed(0, 0, 1) > 0;
        },
        "the map does not show every building with its residents");
    ZTGetVariant().m_pConnection->Close();
    state.counters["rooms"] = kRooms;
    state.counters["stays"] = kStays;
}
BENCHMARK(RoomResidePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void QtTableView(benchmark::State& state) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "anchor");
        db.setDatabaseName(Files().path);
        db.open();
        for (auto _ : state) {
            auto* view = new QTableView;
            auto* model = new QSqlQueryModel(view);
            model->setQuery(QString::fromUtf8(kOccupantsQuery), db);
            while (model->canFetchMore())
                model->fetchMore();
            view->setModel(model);
            view->resize(1000, 700);
            // One row per free room bed set and per occupant: every stay is there.
            if (model->rowCount() < kStays)
                state.SkipWithError("the model does not hold every occupant");
            state.PauseTiming();
            delete view;
            state.ResumeTiming();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("anchor");
}
BENCHMARK(QtTableView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A map of `rooms` rooms in groups of 100, two of three beds taken, scrolled to its middle.
void MapRepaint(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    CRoomBedGridCtrl map;
    for (int i = 0; i < rooms; ++i) {
        if (i % 100 == 0)
            map.AddGroup(QStringLiteral("%1号楼").arg(i / 100 + 1));
        const int room = map.AddRoom(i / 100, QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')),
                                     kBedsPerRoom);
        for (short bed = 0; bed < 2; ++bed)
            map.SetBedName(i / 100, room, bed, QStringLiteral("P%1 住宿人员").arg(2 * i + bed));
    }
    map.resize(800, 600);
    map.show();
    QApplication::processEvents();
    map.SetTopVisiblePos(map.ContentHeight() / 2);
    QApplication::processEvents();
    for (auto _ : state)
        map.viewport()->repaint();
    state.counters["rooms"] = rooms;
}
BENCHMARK(MapRepaint)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Moves a person without a stay into the third bed of a room, then takes the stay away
// again outside the measured time.
void MoveInSave(benchmark::State& state) {
    OpenShared();
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    long room = kRooms / 2;
    for (auto _ : state) {
        CInOutTable table(connection);
        long nID = -1;
        if (!table.AddIn(nID, platform::WallClock(QDate(2006, 3, 1)), room, kStays + 1, 2, 1,
                         QStringLiteral("入住")))
            state.SkipWithError(table.GetError().toUtf8().constData());
        state.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM InOut WHERE nID=%1").arg(nID));
        state.ResumeTiming();
    }
    connection->Close();
}
BENCHMARK(MoveInSave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same reads (room and person exist, their rows, the bed's stays) and the insert, in one
// transaction through prepared sqlite3 statements.
void RawSqliteMoveIn(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(Files().path.toUtf8().constData(), &db);
    const long room = kRooms / 2;
    const long person = kStays + 1;
    auto run = [db](const char* sql, auto bind, bool* hadRow = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        bind(stmt);
        bool row = false;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            row = true;
        sqlite3_finalize(stmt);
        if (hadRow)
            *hadRow = row;
    };
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bool found = false;
        run(
            "SELECT nID FROM Room WHERE nID=?",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, room); }, &found);
        run(
            "SELECT nID FROM Person WHERE nID=?",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, person); }, &found);
        run("SELECT bCancellation, nSex, sName FROM Person WHERE nID=?",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, person); });
        run("SELECT nBeds, nSex, sCode FROM Room WHERE nID=?",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, room); });
        run("SELECT dtIn, dtOut FROM InOut WHERE nRoomID=? AND nBed=2 AND nID<>-1",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, room); });
        run("INSERT INTO InOut (dtIn, nRoomID, nPersonID, nBed, sInRemark, nInType, dtOut) "
            "VALUES ('2006-03-01 00:00:00', ?, ?, 2, '入住', 1, NULL)",
            [&](sqlite3_stmt* s) {
                sqlite3_bind_int64(s, 1, room);
                sqlite3_bind_int64(s, 2, person);
            });
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM InOut WHERE nID=(SELECT MAX(nID) FROM InOut)", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close(db);
}
BENCHMARK(RawSqliteMoveIn)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return RunWithSharedState(argc, argv);
}
