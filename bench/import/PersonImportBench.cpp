// Importing a workbook of 10,000 persons in 30 departments: opening it into the workbook
// grid, the preview, and the write in one transaction, each beside its anchor: a bare walk
// over the workbook's records (and FreeXL reading every cell, where the machine has it), and
// raw sqlite3 inserting the same rows in one transaction.
#include "bench/import/WorkbookRows.h"
#include "data/DataSetMaker.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/DepartmentTable.h"
#include "outside/excel/BiffRecords.h"
#include "outside/excel/CompoundFile.h"
#include "outside/excel/ExcelApp.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#ifdef HOSTIVA_BENCH_FREEXL
#include <freexl.h>
#endif

namespace {

constexpr int kPersons = kImportPersons;
constexpr int kDepartments = kImportDepartments;

// The example data set with the workbook's 30 departments, kept as the template of every
// write; each write works on a fresh copy.
struct DataSets {
    QTemporaryDir dir;
    QString templ = dir.filePath(QStringLiteral("template.hdb"));
    QString work = dir.filePath(QStringLiteral("work.hdb"));
    DataSets() {
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(templ, 510, options);
        db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
        ZTF::OpenDb(connection, templ);
        CDepartmentTable table(connection);
        for (int d = 1; d <= kDepartments; ++d) {
            long id = -1;
            table.Add(id, BenchDepartmentCode(d), BenchDepartmentName(d), -1);
        }
        connection->Close();
    }
    void OpenFresh() {
        QFile::remove(work);
        QFile::copy(templ, work);
        ZTF::OpenDb(ZTGetVariant().m_pConnection, work);
    }
};

DataSets& Files() {
    static DataSets sets;
    return sets;
}

// The least any reader does: the file read, its workbook stream taken out of the container,
// and every record walked, the cells counted.
void RawRecordRead(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(WorkbookPath());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QByteArray stream;
        excel::ReadContainerStream(bytes, QStringLiteral("Workbook"), stream);
        excel::RecordWalker walker(stream, 0);
        size_t cells = 0;
        while (walker.Next())
            cells += walker.type == excel::kLabelSst || walker.type == excel::kNumber ||
                     walker.type == excel::kRk;
        benchmark::DoNotOptimize(cells);
        if (cells < kPersons * 9)
            state.SkipWithError("the raw read misses cells");
    }
}
BENCHMARK(RawRecordRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The workbook reader alone: opened, and every cell's text and alignment asked for.
void ReadEveryCell(benchmark::State& state) {
    for (auto _ : state) {
        BExcelApp excel;
        excel.Open(WorkbookPath());
        int firstRow = 1, firstCol = 1, lastRow = 1, lastCol = 1;
        excel.GetUsedCells(firstRow, firstCol, lastRow, lastCol);
        qsizetype chars = 0;
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstCol; c <= lastCol; ++c) {
                chars += excel.GetCellText(r, c).size();
                benchmark::DoNotOptimize(excel.GetCellHorzAlign(r, c));
            }
        benchmark::DoNotOptimize(chars);
        if (lastRow != kPersons + 1)
            state.SkipWithError("the reader misses rows");
    }
}
BENCHMARK(ReadEveryCell)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef HOSTIVA_BENCH_FREEXL
void RawFreeXLRead(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(WorkbookPath());
    for (auto _ : state) {
        const void* handle = nullptr;
        unsigned rows = 0;
        unsigned short cols = 0;
        freexl_open(path.constData(), &handle);
        freexl_select_active_worksheet(handle, 0);
        freexl_worksheet_dimensions(handle, &rows, &cols);
        size_t cells = 0;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK &&
                    value.type != FREEXL_CELL_NULL)
                    ++cells;
            }
        freexl_close(handle);
        benchmark::DoNotOptimize(cells);
        if (rows != kPersons + 1)
            state.SkipWithError("the raw read misses rows");
    }
}
BENCHMARK(RawFreeXLRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

void OpenIntoGrid(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* dlg = new CImportPersonDlg_PsA;
        dlg->show();
        state.ResumeTiming();
        dlg->OnButtonPath();
        if (dlg->m_gridExcel.GetRows() != kPersons + 2)
            state.SkipWithError("the grid misses rows");
        state.PauseTiming();
        delete dlg;
        state.ResumeTiming();
    }
}
BENCHMARK(OpenIntoGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void Preview(benchmark::State& state) {
    LoadedWorkbook loaded;
    for (auto _ : state) {
        CImportPersonPreviewDlg_PsA preview;
        MakePreview(preview, loaded.dlg);
        if (preview.m_grid.GetRows() != kPersons + 1)
            state.SkipWithError("the preview misses rows");
        state.PauseTiming();
        preview.close();
        state.ResumeTiming();
    }
}
BENCHMARK(Preview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void Write(benchmark::State& state) {
    const QVector<personimport::PersonRow> rows = PreviewRows();
    for (auto _ : state) {
        state.PauseTiming();
        Files().OpenFresh();
        state.ResumeTiming();
        QString refusal;
        if (!personimport::WritePersons(ZTGetVariant().m_pConnection, rows, refusal))
            state.SkipWithError("the write was refused");
        state.PauseTiming();
        ZTGetVariant().m_pConnection->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RawSqliteInsert(benchmark::State& state) {
    const QVector<personimport::PersonRow> rows = PreviewRows();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(Files().work);
        QFile::copy(Files().templ, Files().work);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(Files().work.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Person (sCode, sName, nSex, nDepartID, nJobID, sTel, "
                           "sNative, sIdentCode, sRemark, bCancellation) "
                           "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 0)",
                           -1, &insert, nullptr);
        int department = 0;
        for (const personimport::PersonRow& row : rows) {
            const QByteArray texts[] = {row.code.toUtf8(),  row.name.toUtf8(),
                                        row.tel.toUtf8(),   row.native.toUtf8(),
                                        row.ident.toUtf8(), row.remark.toUtf8()};
            sqlite3_bind_text(insert, 1, texts[0].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, texts[1].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, row.sex == QStringLiteral("男") ? 0 : 1);
            sqlite3_bind_int(insert, 4, 10 + department++ % kDepartments);
            for (int i = 2; i < 6; ++i)
                sqlite3_bind_text(insert, i + 3, texts[i].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the raw insert failed");
        sqlite3_close(db);
    }
}
BENCHMARK(RawSqliteInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole import as a user runs it: the workbook opened into the grid, the mapping checked,
// the preview built, "导入" answered Yes, and every person written.
void WholeImport(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Files().OpenFresh();
        auto* dlg = new CImportPersonDlg_PsA;
        dlg->show();
        state.ResumeTiming();
        dlg->OnButtonPath();
        LoadedWorkbook::MapEveryField(*dlg);
        // The preview runs modally inside "确定"; "导入" is pressed as soon as it shows.
        QTimer::singleShot(0, dlg, [] {
            if (auto* preview =
                    qobject_cast<CImportPersonPreviewDlg_PsA*>(QApplication::activeModalWidget()))
                preview->accept();
        });
        dlg->OnButtonOK();
        if (dlg->result() != platform::IDOK)
            state.SkipWithError("the import did not end with OK");
        state.PauseTiming();
        delete dlg;
        ZTGetVariant().m_pConnection->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(WholeImport)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return RunImportBenchmarks(argc, argv, [] {
        Files();
        return true;
    });
}
