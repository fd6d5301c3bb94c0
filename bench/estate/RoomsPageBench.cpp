// Opening the rooms page on 20,000 rooms in 400 buildings (the house tree filled, the grid
// filled for the root), beside what a Qt developer would build for the same list: a stock
// QTableView over a QSqlQueryModel of the same query, fetched to its last row.
#include "bench/EstateRows.h"
#include "bench/GeneratedDataSet.h"
#include "bench/PageOpens.h"
#include "bench/SharedStateMain.h"
#include "data/DataSetMaker.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kDistricts = 20;
constexpr int kBuildings = 400;
constexpr int kRooms = 20000;

const char kRoomsQuery[] =
    "SELECT Room.*, Building.sName AS sBuilding, District.sName AS sDistrict FROM (Room LEFT "
    "JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN District ON "
    "Building.nDistrictID=District.nID";

GeneratedDataSet& Files() {
    static GeneratedDataSet estate(QStringLiteral("estate.hdb"),
                                   EstateRowsScript(kDistricts, kBuildings, kRooms));
    return estate;
}

void RoomsPage(benchmark::State& state) {
    CZTVariant& shared = ZTGetVariant();
    ZTF::OpenDb(shared.m_pConnection, Files().path);
    shared.m_nOperatorID = 1;
    MeasurePageOpens<CRoomDlg_Hs>(
        state, [](CRoomDlg_Hs& page) { return page.m_grid.GetRows() == kRooms + 1; },
        "the grid does not list every room");
    shared.m_pConnection->Close();
    state.counters["rooms"] = kRooms;
}
BENCHMARK(RoomsPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void QtTableView(benchmark::State& state) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "anchor");
        db.setDatabaseName(Files().path);
        db.open();
        for (auto _ : state) {
            auto* view = new QTableView;
            auto* model = new QSqlQueryModel(view);
            model->setQuery(QString::fromLatin1(kRoomsQuery), db);
            while (model->canFetchMore())
                model->fetchMore();
            view->setModel(model);
            view->resize(1000, 700);
            if (model->rowCount() != kRooms)
                state.SkipWithError("the model does not hold every room");
            state.PauseTiming();
            delete view;
            state.ResumeTiming();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("anchor");
}
BENCHMARK(QtTableView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return RunWithSharedState(argc, argv);
}
