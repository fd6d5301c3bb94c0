#include "bench/RecordsetWalk.h"
#include "data/DataSetMaker.h"
#include "platform/db/Db.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kPersons = 100000;
const char kWalk[] = "SELECT * FROM Person ORDER BY sCode";

// The example data set with its persons copied until there are kPersons of them.
struct Setup {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Example.hdb"));
    Setup() {
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(path, 510, options);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 100000) "
                     "INSERT INTO Person (sCode, sName, nSex, nDepartID, nJobID, sTel, sNative, "
                     "sIdentCode, sRemark, bCancellation, dtCancellation, sCancellationRemark) "
                     "SELECT printf('X%06d', n.i), p.sName || n.i, p.nSex, p.nDepartID, "
                     "p.nJobID, p.sTel, p.sNative, p.sIdentCode, p.sRemark, p.bCancellation, "
                     "p.dtCancellation, p.sCancellationRemark FROM n JOIN Person p ON "
                     "p.nID = 1 + n.i % 40 WHERE n.i <= 100000 - (SELECT COUNT(*) FROM Person)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Setup& Files() {
    static Setup setup;
    return setup;
}

// The grown data set through the data layer, as the program opens it.
db::ConnectionPtr OpenLayer() {
    db::ConnectionPtr conn = db::CreateConnection();
    conn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                              "Jet OLEDB:Database Password=%2")
                   .arg(Files().path, db::DatabasePassword()));
    return conn;
}

void LayerWalk(benchmark::State& state) {
    WalkEveryFieldAsText(state, OpenLayer(), kWalk, kPersons);
}

void RawWalk(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Files().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kWalk, -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        long rows = 0;
        qsizetype chars = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                const QString value =
                    text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)) : QString();
                chars += value.size();
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != kPersons)
            state.SkipWithError("wrong number of persons");
        benchmark::DoNotOptimize(chars);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kPersons);
}

// Where the cost lies: the layer's Open alone (the snapshot), and the raw query alone.
void LayerOpen(benchmark::State& state) {
    const db::ConnectionPtr conn = OpenLayer();
    for (auto _ : state) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QString::fromLatin1(kWalk), conn);
        rs->Close();
    }
}
BENCHMARK(LayerOpen)->Unit(benchmark::kMillisecond);
void RawStep(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Files().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kWalk, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}
BENCHMARK(RawStep)->Unit(benchmark::kMillisecond);
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerWalk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
