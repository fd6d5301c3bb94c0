#!/usr/bin/env bash
# Builds the record-reader fuzz target with clang in a build directory of its own and runs it
# for FUZZ_SECONDS (60 by default). Any crash, leak or sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-${BUILD_DIR:-$root/build}-fuzz}
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S "$root/sketchpad/current/fuzz" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "${JOBS:-$(nproc)}"
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/sketchpad/current/fuzz/seeds/* "$corpus"/
cd "$build"
# Font configuration keeps caches it never frees; nothing else is excused.
# The fuzzer's progress goes to a log; only a failure shows it.
log="$build/fuzz.log"
if ! LSAN_OPTIONS=suppressions="$root/sketchpad/current/fuzz/lsan.supp" \
    QT_QPA_PLATFORM=offscreen ./record_reader_fuzz -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "fuzz: the record reader failed; the whole log is $log"
    exit 1
fi
grep -E '^stat::number_of_executed_units' "$log" || true
echo "fuzz: record reader ran ${seconds} s without a crash, leak or sanitizer report"
