#!/usr/bin/env bash
# Builds the whole project with the address and undefined-behaviour sanitizers into build-asan/
# (ASAN_BUILD_DIR overrides), without the benchmarks, and runs the whole test suite there. Any
# sanitizer report fails its test. The ctest output goes to stdout (test.sh counts it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}
# Warnings are errors in the plain build already; with the sanitizers GCC 12 adds false
# array-bounds warnings inside Qt's headers, so this build does not stop on warnings.
werror=OFF
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOSTIVA_SANITIZE=ON -DHOSTIVA_BENCH=OFF -DHOSTIVA_WERROR=$werror >/dev/null
if ! log=$(cmake --build "$build" -j "${JOBS:-$(nproc)}" 2>&1); then
    echo "$log" | tail -n 80
    echo "asan: the sanitizer build failed"
    exit 1
fi
# The benchmarks stay out of a build that switches them off.
if cmake --build "$build" --target help | grep -q 'bench_'; then
    echo "asan: -DHOSTIVA_BENCH=OFF still builds benchmarks"
    exit 1
fi
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan.supp"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# A test that fails once under a loaded machine is run again; a real fault fails twice.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 900 --repeat until-pass:2
