#include "platform/AppPath.h"
#include "platform/MessageBox.h"
#include "upgrade/UpGradeDlg_DD.h"
#include "upgrade/VersionSteps.h"
#include "upgrade/WorkConnection.h"
#include "upgrade/testdata/UpgradeDataSets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kPersons = 100000;
constexpr int kStays = 200000;

struct Setup {
    QTemporaryDir root;
    QString program = root.filePath("prog/");
    QString master = root.filePath("master.db");
    QString dataFile = root.filePath("data/set.db");
    Setup() {
        QDir().mkpath(program + "Templet");
        QDir().mkpath(root.filePath("data"));
        // The templates the build made from data/.
        for (int version : {200, 300, 400, 500, 510}) {
            const QString name = QStringLiteral("Templet/%1.tem").arg(version);
            QFile::copy(QStringLiteral(HOSTIVA_BIN_DIR "/") + name, program + name);
        }
        migrava::testdata::CreateVersion100(master, {kPersons, kStays, kStays / 8});
        platform::SetProgramFolderForTests(program);
        platform::SetMessagePresenter(
            [](const platform::MessageRequest&) { return platform::IDOK; });
    }
    void Fresh() {
        QFile::remove(dataFile);
        QFile::remove(dataFile + ".bak");
        QFile::copy(master, dataFile);
    }
};

Setup& Files() {
    static Setup setup;
    return setup;
}

void Exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", error, qPrintable(sql));
        std::abort();
    }
}

// The same five steps with SQLite doing every copy in one statement per table.
void SqliteChain(const QString& work, const QString& templet) {
    for (int version = 100; const migrava::VersionStep* step = migrava::StepFrom(version);
         version = step->to) {
        const QString dest = work + ".dest";
        QFile::copy(templet + step->templateName, dest);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dest).constData(), &db);
        Exec(db, "PRAGMA synchronous=OFF");
        Exec(db, QStringLiteral("ATTACH '%1' AS s").arg(work));
        Exec(db, "BEGIN");
        for (const QString& table : migrava::TablesEmptiedInTemplate())
            Exec(db, QStringLiteral("DELETE FROM main.[%1]").arg(table));
        for (const migrava::TableCopyPlan& plan : step->tables) {
            QStringList columns = plan.columns;
            if (columns.isEmpty()) {
                sqlite3_stmt* s = nullptr;
                sqlite3_prepare_v2(db,
                                   ("SELECT * FROM s.[" + plan.table + "]").toUtf8().constData(),
                                   -1, &s, nullptr);
                for (int i = 0; i < sqlite3_column_count(s); ++i)
                    columns << QString::fromUtf8(sqlite3_column_name(s, i));
                sqlite3_finalize(s);
            }
            QString list = "[" + columns.join("],[") + "]";
            QString where = plan.filter.isEmpty() ? QString() : " WHERE " + plan.filter;
            Exec(db, QStringLiteral("INSERT INTO main.[%1] (%2) SELECT %2 FROM s.[%1]%3")
                         .arg(plan.table, list, where));
        }
        Exec(db, "COMMIT");
        Exec(db, "DETACH s");
        sqlite3_close(db);
        QFile::remove(work);
        QFile::rename(dest, work);
    }
}

// The same five steps copying row by row through recordsets: for every row AddNew, every
// column set by name, Update.
void RecordsetChain(const QString& work, const QString& templet) {
    const auto open = [](const db::RecordsetPtr& rs, const db::ConnectionPtr& c,
                         const QString& sql) {
        rs->Open(sql, c, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    };
    for (int version = 100; const migrava::VersionStep* step = migrava::StepFrom(version);
         version = step->to) {
        const QString dest = work + ".dest";
        QFile::copy(templet + step->templateName, dest);
        const db::ConnectionPtr src = db::CreateConnection(), out = db::CreateConnection();
        migrava::OpenDataSet(src, work);
        migrava::OpenDataSet(out, dest);
        out->BeginTrans();
        for (const QString& table : migrava::TablesEmptiedInTemplate())
            out->Execute(QStringLiteral("DELETE FROM [%1]").arg(table));
        const db::RecordsetPtr from = db::CreateRecordset(), to = db::CreateRecordset();
        for (const migrava::TableCopyPlan& plan : step->tables) {
            open(from, src, plan.Query());
            open(to, out, plan.Query());
            QStringList columns = plan.columns;
            if (columns.isEmpty())
                for (long i = 0; i < from->GetFields()->GetCount(); ++i)
                    columns << from->GetFields()->GetItem(int(i))->GetName();
            for (; !from->adoEOF; from->MoveNext()) {
                to->AddNew();
                for (const QString& column : columns)
                    to->PutCollect(column, from->GetCollect(column));
                to->Update();
            }
            from->Close();
            to->Close();
        }
        out->CommitTrans();
        src->Close();
        out->Close();
        QFile::remove(work);
        QFile::rename(dest, work);
    }
}

void BM_UpgradeDialogRun(benchmark::State& state) {
    Setup& files = Files();
    for (auto _ : state) {
        state.PauseTiming();
        files.Fresh();
        state.ResumeTiming();
        CUpGradeDlg_DD dlg;
        dlg.m_strDataFile = files.dataFile;
        dlg.m_nDataVer = 100;
        dlg.OnInitDialog();
        dlg.OnButtonUpgrade();
        if (dlg.m_nDataVer != 510)
            state.SkipWithError("upgrade failed");
    }
    state.counters["rows"] = kPersons + kStays;
}

// A chain over a fresh copy of the data set in a work file, timed without the copy.
void RunChain(benchmark::State& state, void (*chain)(const QString&, const QString&)) {
    Setup& files = Files();
    const QString work = files.root.filePath("work.db");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        QFile::copy(files.master, work);
        state.ResumeTiming();
        chain(work, files.program + "Templet/");
    }
    state.counters["rows"] = kPersons + kStays;
}

void BM_SqliteColumnCopies(benchmark::State& state) {
    RunChain(state, SqliteChain);
}

void BM_RecordsetRowByRow(benchmark::State& state) {
    RunChain(state, RecordsetChain);
}

BENCHMARK(BM_UpgradeDialogRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteColumnCopies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecordsetRowByRow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
