#pragma once
// Opening a page as the main window opens it, once per iteration: created on a host, laid out
// at the main window's default size, checked, and ended outside the measured time (closing is
// not opening).
#include "estate/BasePageDialog.h"

#include <QWidget>
#include <benchmark/benchmark.h>

struct BenchPageHost : QWidget, IPageHost {
    void OnClosePage(QWidget*) override {}
};

// shows(page): whether the page shows what it must; else the run is marked as failed with
// whatIsMissing.
template <class Page, class Shows>
void MeasurePageOpens(benchmark::State& state, Shows shows, const char* whatIsMissing) {
    BenchPageHost host;
    for (auto _ : state) {
        auto* page = new Page(nullptr);
        page->Create(&host);
        page->MoveWindow(0, 24, 1000, 700);
        if (!shows(*page))
            state.SkipWithError(whatIsMissing);
        state.PauseTiming();
        page->DestroyWindow();
        delete page;
        state.ResumeTiming();
    }
}
