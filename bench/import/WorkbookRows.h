#pragma once
// The workbook of 10,000 persons in 30 departments as the import dialogs hold it: opened into
// the workbook grid with every field mapped to its column, and the preview's rows.
#include "foundation/core/ZTVariant.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "residents/import/ImportPersonDlg_PsA.h"
#include "residents/import/ImportPersonPreviewDlg_PsA.h"
#include "residents/import/PersonImportWrite.h"

#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

constexpr int kImportPersons = 10000;
constexpr int kImportDepartments = 30;

inline const QString& WorkbookPath() {
    static const QString path = QStringLiteral(HOSTIVA_WORKBOOKS_DIR "/persons10000.xls");
    return path;
}

// The code and name of the workbook's department d (1 to 30).
inline QString BenchDepartmentCode(int d) {
    return QStringLiteral("9%1").arg(d, 2, 10, QLatin1Char('0'));
}
inline QString BenchDepartmentName(int d) {
    return QStringLiteral("部门%1").arg(d, 2, 10, QLatin1Char('0'));
}

// The workbook dialog with the workbook loaded and every field mapped to its column.
struct LoadedWorkbook {
    CImportPersonDlg_PsA dlg;
    LoadedWorkbook() {
        dlg.show();
        dlg.OnButtonPath();
        MapEveryField(dlg);
    }
    static void MapEveryField(CImportPersonDlg_PsA& dlg) {
        for (int row = 1; row <= 9; ++row)
            dlg.m_gridField.SetCellValue(row, 1, QString::number(row));
        dlg.m_gridField.SetCellValue(CImportPersonDlg_PsA::kRowJob, 1, QStringLiteral("5"));
        dlg.m_gridField.SetCellValue(CImportPersonDlg_PsA::kRowDepart, 1, QStringLiteral("4"));
    }
};

inline void MakePreview(CImportPersonPreviewDlg_PsA& preview, CImportPersonDlg_PsA& dlg) {
    preview.m_nFirstRow = 2;
    preview.m_nFieldCols = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    preview.m_pExcelGrid = &dlg.m_gridExcel;
    preview.show();
}

// The rows the preview hands to the write.
inline QVector<personimport::PersonRow> PreviewRows() {
    LoadedWorkbook loaded;
    CImportPersonPreviewDlg_PsA preview;
    MakePreview(preview, loaded.dlg);
    return preview.Rows();
}

// The main of the import benchmarks: widgets offscreen, the shared state with operator 1,
// every question answered Yes, the workbook chosen in every file dialog; prepare() makes the
// data sets before the first benchmark.
template <class Prepare> int RunImportBenchmarks(int argc, char** argv, Prepare prepare) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZTCreate();
    ZTGetVariant().m_nOperatorID = 1;
    platform::SetMessagePresenter([](const platform::MessageRequest& r) {
        return r.buttons == platform::MsgButtons::YesNo ? platform::IDYES : platform::IDOK;
    });
    platform::SetOpenFilePresenter([](const platform::SaveFileRequest&) { return WorkbookPath(); });
    if (!prepare())
        return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ZTDestroy();
    return 0;
}
