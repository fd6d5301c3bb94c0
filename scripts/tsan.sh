#!/usr/bin/env bash
# Builds the lookup controls' tests with ThreadSanitizer into build-tsan/ (TSAN_BUILD_DIR
# overrides) and runs the tests of the query thread on its real worker thread.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TSAN_BUILD_DIR:-$root/build-tsan}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
if ! log=$(cmake --build "$build" -j "${JOBS:-$(nproc)}" --target ZTCtrl_tests 2>&1); then
    echo "$log"
    exit 1
fi
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" QT_QPA_PLATFORM=offscreen \
    "$build/tests/ZTCtrl_tests" --gtest_filter='QueryThreadThreaded.*'
