// Opening the rooms page on 20,000 rooms in 400 buildings from a server data set, beside the
// same page from a data-set file holding the same rows.
#include "bench/EstateRows.h"
#include "bench/GeneratedDataSet.h"
#include "bench/PageOpens.h"
#include "bench/SharedStateMain.h"
#include "data/ServerDataSet.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/db/ServerAdmin.h"
#include "platform/testing/TestServer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDistricts = 20;
constexpr int kBuildings = 400;
constexpr int kRooms = 20000;

GeneratedDataSet& File() {
    static GeneratedDataSet estate(QStringLiteral("estate.hdb"),
                                   EstateRowsScript(kDistricts, kBuildings, kRooms));
    return estate;
}

// The same rows in a catalog of the server of HOSTIVA_TEST_PG_SOCKET.
struct ServerEstate {
    db::ServerAddress address = *testing_server::TestServer();
    QString catalog = testing_server::UniqueCatalog(QStringLiteral("bench_rooms"));
    ServerEstate() {
        datasets::CreateServerDataSet(address, catalog, datasets::DataSetContent::Defaults);
        db::ServerAdminSession session(address, catalog);
        session.Run(QStringLiteral(
                        "INSERT INTO District (sCode, sName, sRemark) SELECT lpad(i::text, 2, "
                        "'0'), '分区' || i, '备注' FROM generate_series(1, %1) AS i;"
                        "INSERT INTO Building (sCode, sName, nDistrictID, sRemark) SELECT 'B' || "
                        "lpad(i::text, 3, '0'), i || '号楼', 1 + i % %1, NULL "
                        "FROM generate_series(1, %2) AS i;"
                        "INSERT INTO Room (sCode, nBuildingID, nBeds, nSex, sRemark) SELECT 'R' "
                        "|| lpad(i::text, 5, '0'), 1 + i % %2, 4, i % 3, CASE WHEN i % 4 = 0 "
                        "THEN '朝南' END FROM generate_series(0, %3 - 1) AS i; ANALYZE")
                        .arg(kDistricts)
                        .arg(kBuildings)
                        .arg(kRooms),
                    QStringLiteral("estate"));
    }
    ~ServerEstate() { db::DropServerCatalog(address, catalog); }
};

ServerEstate& Server() {
    static ServerEstate estate;
    return estate;
}

void OpenPages(benchmark::State& state) {
    ZTGetVariant().m_nOperatorID = 1;
    MeasurePageOpens<CRoomDlg_Hs>(
        state, [](CRoomDlg_Hs& page) { return page.m_grid.GetRows() == kRooms + 1; },
        "the grid does not list every room");
    ZTGetVariant().m_pConnection->Close();
    state.counters["rooms"] = kRooms;
}

void RoomsPageFromServer(benchmark::State& state) {
    CZTVariant& shared = ZTGetVariant();
    shared.m_strPassword = Server().address.password;
    if (!ZTF::OpenDb_Net(shared.m_pConnection, Server().address.dataSource, Server().address.user,
                         Server().catalog)) {
        state.SkipWithError("the server data set does not open");
        return;
    }
    OpenPages(state);
}
BENCHMARK(RoomsPageFromServer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RoomsPageFromFile(benchmark::State& state) {
    ZTF::OpenDb(ZTGetVariant().m_pConnection, File().path);
    OpenPages(state);
}
BENCHMARK(RoomsPageFromFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (!testing_server::TestServer()) {
        std::fprintf(stderr, "bench_server_rooms: set HOSTIVA_TEST_PG_SOCKET, "
                             "HOSTIVA_TEST_PG_USER and HOSTIVA_TEST_PG_PASSWORD "
                             "(scripts/pg-server.sh starts a server)\n");
        return 2;
    }
    return RunWithSharedState(argc, argv);
}
