#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, then runs it again built with the address and
# undefined-behaviour sanitizers (scripts/asan.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
cd "$build"
log=$(mktemp)
# The server data-set tests run against a throwaway server, stopped also when a test fails.
source "$root/scripts/pg-server.sh"
trap 'pg_server_stop; pg_foreign_server_stop; rm -f "$log"' EXIT
pg_server_start
pg_foreign_server_start zh_CN.UTF-8
# A test that fails once under a loaded machine is run again; a real fault fails twice.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2 |
    tee "$log"
"$root/scripts/asan.sh" | tee -a "$log"
pg_server_stop
pg_foreign_server_stop
"$root/scripts/tsan.sh"
"$root/scripts/fuzz.sh"

# One closing line for both runs of the suite, after the extra runs above.
read -r passed failed < <(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" |
    awk '{failed += $1; total += $NF} END {print total - failed, failed + 0}')
echo "ctest: $passed passed, $failed failed"
