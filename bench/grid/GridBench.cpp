// The grid beside a stock QTableWidget: filling 100,000 x 10 cells, and one repaint of a
// 1000 x 700 view scrolled to the middle of 1,000 or 100,000 rows.
#include "controls/grid/CorvaneGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kCols = 10;

const std::vector<QString>& Texts(int rows) {
    static std::vector<QString> texts;
    if (static_cast<int>(texts.size()) < rows * kCols) {
        texts.clear();
        texts.reserve(static_cast<size_t>(rows) * kCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                texts.push_back(QStringLiteral("房间 %1-%2").arg(r).arg(c));
    }
    return texts;
}

std::unique_ptr<CCorvaneGrid> MakeGrid(QWidget* parent) {
    auto grid = std::make_unique<CCorvaneGrid>(parent);
    grid->setGeometry(0, 0, 1000, 700);
    grid->CreateData();
    grid->SetCols(kCols);
    grid->SetFixRows(1);
    return grid;
}

void FillGrid(CCorvaneGrid& grid, int rows) {
    const auto& texts = Texts(rows);
    grid.SetRows(rows + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCellValue(r + 1, c, texts[static_cast<size_t>(r) * kCols + c]);
}

void FillTable(QTableWidget& table, int rows) {
    const auto& texts = Texts(rows);
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(texts[static_cast<size_t>(r) * kCols + c]));
}

void BM_GridFill(benchmark::State& state) {
    QWidget parent;
    for (auto _ : state) {
        auto grid = MakeGrid(&parent);
        FillGrid(*grid, static_cast<int>(state.range(0)));
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

void BM_TableWidgetFill(benchmark::State& state) {
    for (auto _ : state) {
        auto table = std::make_unique<QTableWidget>(0, kCols);
        table->resize(1000, 700);
        FillTable(*table, static_cast<int>(state.range(0)));
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

void BM_GridRepaint(benchmark::State& state) {
    QWidget window;
    window.resize(1000, 700);
    auto grid = MakeGrid(&window);
    const int rows = static_cast<int>(state.range(0));
    FillGrid(*grid, rows);
    window.show();
    grid->OnVScroll(CCorvaneGrid::SB_THUMBTRACK, rows / 2);
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_TableWidgetRepaint(benchmark::State& state) {
    QTableWidget table(0, kCols);
    table.resize(1000, 700);
    const int rows = static_cast<int>(state.range(0));
    FillTable(table, rows);
    table.show();
    table.scrollToItem(table.item(rows / 2, 0), QAbstractItemView::PositionAtTop);
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        table.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_GridFill)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableWidgetFill)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableWidgetRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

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
