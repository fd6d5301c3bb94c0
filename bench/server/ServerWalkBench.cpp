#include "bench/RecordsetWalk.h"
#include "data/ServerDataSet.h"
#include "platform/db/Db.h"
#include "platform/db/ServerAdmin.h"
#include "platform/testing/TestServer.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <vector>

namespace {

constexpr int kPersons = 100000;
const char kWalk[] = "SELECT * FROM Person ORDER BY sCode";
// The same query as the data layer sends it (Jet's order: NULLs first).
const char kRawWalk[] = "SELECT * FROM Person ORDER BY sCode NULLS FIRST";

// The example data set in a catalog of its own, its persons copied until there are kPersons.
struct Setup {
    db::ServerAddress address = *testing_server::TestServer();
    QString catalog = testing_server::UniqueCatalog(QStringLiteral("bench_walk"));
    Setup() {
        datasets::CreateServerDataSet(address, catalog, datasets::DataSetContent::Example);
        db::ServerAdminSession session(address, catalog);
        session.Run(QStringLiteral(
                        "INSERT INTO Person (sCode, sName, nSex, nDepartID, nJobID, sTel, "
                        "sNative, sIdentCode, sRemark, bCancellation, dtCancellation, "
                        "sCancellationRemark) SELECT 'X' || lpad(n::text, 6, '0'), p.sName || n, "
                        "p.nSex, p.nDepartID, p.nJobID, p.sTel, p.sNative, p.sIdentCode, "
                        "p.sRemark, p.bCancellation, p.dtCancellation, p.sCancellationRemark "
                        "FROM generate_series(1, %1 - (SELECT COUNT(*) FROM Person)) AS n "
                        "JOIN Person p ON p.nID = 1 + n % 40")
                        .arg(kPersons),
                    QStringLiteral("persons"));
        session.Run(QStringLiteral("ANALYZE"), QStringLiteral("analyze"));
    }
    ~Setup() { db::DropServerCatalog(address, catalog); }
};

Setup& Catalog() {
    static Setup setup;
    return setup;
}

void LayerWalk(benchmark::State& state) {
    db::ConnectionPtr conn = db::CreateConnection();
    conn->Open(db::ServerConnectionString(Catalog().address, Catalog().catalog));
    WalkEveryFieldAsText(state, conn, kWalk, kPersons);
}

PGconn* RawConnect() {
    const db::ServerAddress& a = Catalog().address;
    const QByteArray host = a.dataSource.toUtf8(), user = a.user.toUtf8(),
                     password = a.password.toUtf8(), name = Catalog().catalog.toUtf8();
    const char* keys[] = {"host", "user", "password", "dbname", "client_encoding", nullptr};
    const char* values[] = {host.constData(), user.constData(), password.constData(),
                            name.constData(), "UTF8",           nullptr};
    return PQconnectdbParams(keys, values, 0);
}

// The same walk a developer would write on libpq: one query, every cell to a QString.
void RawWalk(benchmark::State& state) {
    PGconn* conn = RawConnect();
    for (auto _ : state) {
        PGresult* r = PQexec(conn, kRawWalk);
        const int rows = PQntuples(r), columns = PQnfields(r);
        qsizetype chars = 0;
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < columns; ++i) {
                const QString value =
                    PQgetisnull(r, row, i)
                        ? QString()
                        : QString::fromUtf8(PQgetvalue(r, row, i), PQgetlength(r, row, i));
                chars += value.size();
            }
        PQclear(r);
        if (rows != kPersons)
            state.SkipWithError("wrong number of persons");
        benchmark::DoNotOptimize(chars);
    }
    PQfinish(conn);
    state.SetItemsProcessed(state.iterations() * kPersons);
}

BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerWalk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!testing_server::TestServer()) {
        std::fprintf(stderr, "bench_server: set HOSTIVA_TEST_PG_SOCKET, HOSTIVA_TEST_PG_USER and "
                             "HOSTIVA_TEST_PG_PASSWORD (scripts/pg-server.sh starts a server)\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
