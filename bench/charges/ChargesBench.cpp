// The charges on 100,000 stays and 200,000 certificates: opening the pending tab of the
// make-certificates page for the whole estate and one year, beside a stock QTableView over a
// QSqlQueryModel of the same query fetched to its last row; and 5,000 certificates made
// through the batch-certificate dialog, beside raw sqlite3 writing the same rows one
// transaction each with the same pragmas.
#include "bench/GeneratedDataSet.h"
#include "bench/SharedStateMain.h"
#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "charges/lists/MakeLevyxCertDlg_CC.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTSQLTrans.h"
#include "foundation/core/ZTVariant.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kStays = 100000;
constexpr int kCertificates = 200000;
constexpr int kBatch = 5000;
constexpr int kBatchItem = 5; // no stay has a certificate of it

// The pending query for item 1 in 2005, as the page sends it once the data layer has written
// its date literals.
const char kPendingQuery[] =
    "SELECT InOut.*, Person.sName AS sPerson, Room.sCode AS sRoom, InOut.nBed+1 AS nBedName "
    "FROM (InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON "
    "InOut.nRoomID=Room.nID WHERE ((dtOut >= '2005-01-01 00:00:00' AND dtOut < '2006-01-01 "
    "00:00:00') OR ((dtOut >= '2006-01-01 00:00:00' OR dtOut IS NULL) AND dtIn < '2006-01-01 "
    "00:00:00')) AND NOT EXISTS (SELECT nID FROM LevyxCert WHERE LevyxCert.nInOutID=InOut.nID "
    "AND LevyxCert.nItemID=1) ";

void Exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
}

// 4 districts, 40 buildings, 2,000 rooms, 50,000 persons; stays from 2003 on over four
// years, every third still open; two certificates for each stay, of items 1 to 4.
GeneratedDataSet& Files() {
    static GeneratedDataSet charges(
        QStringLiteral("charges.hdb"),
        QStringLiteral("BEGIN;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 4) "
                       "INSERT INTO District (sCode, sName) SELECT printf('%02d', i), '分区' || i "
                       "FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 40) "
                       "INSERT INTO Building (sCode, sName, nDistrictID) SELECT printf('B%03d', "
                       "i), i || '号楼', 1 + i % 4 FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 2000) "
                       "INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) SELECT printf('R%05d', "
                       "i), 1 + i % 40, 4, i % 2 FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 50000) "
                       "INSERT INTO Person (sCode, sName, nSex) SELECT printf('P%06d', i), '学生' "
                       "|| i, i % 2 FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %1) "
                       "INSERT INTO InOut (nPersonID, nRoomID, nBed, dtIn, dtOut, nInType) "
                       "SELECT 1 + i % 50000, 1 + i % 2000, i % 4, "
                       "datetime('2003-01-01', '+' || (i % 1400) || ' days'), "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE datetime('2003-01-01', '+' || "
                       "(i % 1400 + 30 + i % 300) || ' days') END, 1 FROM n;"
                       "INSERT INTO LevyxItem (sName) VALUES ('项目一'), ('项目二'), ('项目三'), "
                       "('项目四'), ('项目五');"
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT %2) "
                       "INSERT INTO LevyxCert (nItemID, nInOutID, decMoney, bAcceptFinish) "
                       "SELECT 1 + (i % 2) * 2 + (i / %1) % 2, 1 + i % %1, 100, 0 FROM n;"
                       "COMMIT;")
            .arg(kStays)
            .arg(kCertificates));
    return charges;
}

struct Host : QWidget, IPageHost {
    void OnClosePage(QWidget*) override {}
};

long PendingRows() {
    sqlite3* db = nullptr;
    sqlite3_open(Files().path.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (QByteArray("SELECT COUNT(*) FROM (") + kPendingQuery + ")").constData(),
                       -1, &st, nullptr);
    sqlite3_step(st);
    const long n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

void PendingTab(benchmark::State& state) {
    CZTVariant& shared = ZTGetVariant();
    ZTF::OpenDb(shared.m_pConnection, Files().path);
    shared.m_nOperatorID = 1;
    const long expected = PendingRows();
    {
        Host host;
        CMakeLevyxCertDlg_CC page(nullptr);
        page.Create(&host);
        page.MoveWindow(0, 24, 1000, 700);
        page.m_pagePending.SetDates(QDate(2005, 1, 1), QDate(2005, 12, 31));
        page.m_editItem.setText(QStringLiteral("项目一"));
        page.m_editItem.QueryOnly();
        page.m_tab.SetCurSel(1);
        for (auto _ : state) {
            page.m_tab.SetCurSel(0); // the pending tab reloads as it opens
            if (page.m_pagePending.m_grid.GetRows() != expected + 1)
                state.SkipWithError("the grid does not list every pending stay");
            state.PauseTiming();
            page.m_tab.SetCurSel(1);
            page.m_pageDone.SetItemID(-1); // the done tab's own reload is not measured
            state.ResumeTiming();
        }
    }
    shared.m_pConnection->Close();
    state.counters["rows"] = static_cast<double>(expected);
}
BENCHMARK(PendingTab)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void PendingQtTableView(benchmark::State& state) {
    const long expected = PendingRows();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "anchor");
        db.setDatabaseName(Files().path);
        db.open();
        for (auto _ : state) {
            auto* view = new QTableView;
            auto* model = new QSqlQueryModel(view);
            model->setQuery(QString::fromUtf8(kPendingQuery), db);
            while (model->canFetchMore())
                model->fetchMore();
            view->setModel(model);
            view->resize(1000, 700);
            if (model->rowCount() != expected)
                state.SkipWithError("the model does not hold every pending stay");
            state.PauseTiming();
            delete view;
            state.ResumeTiming();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("anchor");
    state.counters["rows"] = static_cast<double>(expected);
}
BENCHMARK(PendingQtTableView)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BatchCertificates(benchmark::State& state) {
    CZTVariant& shared = ZTGetVariant();
    ZTF::OpenDb(shared.m_pConnection, Files().path);
    shared.m_nOperatorID = 1;
    for (auto _ : state) {
        CLevyxCertBatchAddDlg_CCA dialog(nullptr);
        dialog.m_nItemID = kBatchItem;
        for (long stay = 1; stay <= kBatch; ++stay)
            dialog.m_listRecord.push_back({stay, "2005-01-01", "", "学生", "R00001", "1"});
        QTimer::singleShot(0, &dialog, [&dialog] {
            qobject_cast<QLineEdit*>(dialog.GetDlgItem(CLevyxCertBatchAddDlg_CCA::IDC_MONEY))
                ->setText(QStringLiteral("12"));
            dialog.OnTBSave_x();
        });
        dialog.DoModal();
        state.PauseTiming();
        if (ZTSQL_SetIsNull(shared.m_pConnection,
                            QStringLiteral("SELECT nID FROM LevyxCert WHERE nItemID=%1 AND "
                                           "nInOutID=%2")
                                .arg(kBatchItem)
                                .arg(kBatch)))
            state.SkipWithError("the batch did not store every certificate");
        shared.m_pConnection->Execute(
            QStringLiteral("DELETE FROM LevyxCert WHERE nItemID=%1").arg(kBatchItem));
        state.ResumeTiming();
    }
    shared.m_pConnection->Close();
    state.counters["certificates"] = kBatch;
}
BENCHMARK(BatchCertificates)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BatchRawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(Files().path.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    Exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO LevyxCert (nItemID, nInOutID, decMoney, bAcceptFinish) "
                       "VALUES (?, ?, 12, 0)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        for (long stay = 1; stay <= kBatch; ++stay) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(insert, 1, kBatchItem);
            sqlite3_bind_int64(insert, 2, stay);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        Exec(db, QStringLiteral("DELETE FROM LevyxCert WHERE nItemID=%1").arg(kBatchItem));
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.counters["certificates"] = kBatch;
}
BENCHMARK(BatchRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    return RunWithSharedState(argc, argv);
}
