#pragma once
// The main of a benchmark that runs editors or pages over the shared state: widgets on the
// offscreen platform unless another one is asked for, the state made before the benchmarks
// and released after them.
#include "foundation/core/ZTVariant.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunWithSharedState(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZTCreate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ZTDestroy();
    return 0;
}
