// The print engine's ruled grid against Qt's rich-text table, both printed to PDF.
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintCtrl.h"
#include "controls/print/PrintDialog.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCols = 8;

QString CellText(int row, int col) {
    return col == 0 ? QString::number(row + 1) : QStringLiteral("房间%1-%2").arg(row).arg(col);
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(path);
    return printer;
}

void BM_RuledGridToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.pdf"));
    VQPrint::SetDefaultPrinterFactory([&] { return PdfPrinter(path); });
    int pages = 0;
    for (auto _ : state) {
        VQPrint::CPrintCtrl ctrl;
        ctrl.AddSingleTextPtObj(0, 1000, QStringLiteral("房间资料"), 0, 4);
        VQPrint::CGridACPtObj* grid = ctrl.AddGrid(0, 2000, 1500, 1500, 0);
        grid->SetCols(kCols);
        for (int c = 0; c < kCols; ++c)
            grid->SetColWidth(c, 2300);
        grid->SetRows(1, 3);
        for (int c = 0; c < kCols; ++c)
            grid->SetCellValue(0, c, QStringLiteral("列%1").arg(c + 1), 3);
        grid->SetRows(rows, 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                grid->SetCellValue(r, c, CellText(r, c), 0);
        ctrl.AddFormatTextPtObj(0, 800, QStringLiteral("第%P页 共%A页"), 0, 5);
        ctrl.CreatePrinterDeviceDefaults();
        ctrl.Print();
        pages = ctrl.GetPages();
    }
    VQPrint::SetDefaultPrinterFactory({});
    state.counters["pages"] = pages;
}

void BM_TextDocumentTableToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    for (auto _ : state) {
        QString html = QStringLiteral("<h3 align=center>房间资料</h3>"
                                      "<table border=1 cellspacing=0 cellpadding=2 width=100%>"
                                      "<thead><tr>");
        for (int c = 0; c < kCols; ++c)
            html += QStringLiteral("<th>列%1</th>").arg(c + 1);
        html += QStringLiteral("</tr></thead>");
        for (int r = 0; r < rows; ++r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < kCols; ++c)
                html +=
                    QStringLiteral("<td align=center>") + CellText(r, c) + QStringLiteral("</td>");
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        QTextDocument doc;
        doc.setHtml(html);
        auto printer = PdfPrinter(path);
        doc.print(printer.get());
    }
}

} // namespace

BENCHMARK(BM_RuledGridToPdf)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDocumentTableToPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
