#!/usr/bin/env bash
# Sets up, builds and starts Hostiva on the bundled example data set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
if [ -x "$build/bin/Hostiva" ]; then
    exec "$build/bin/Hostiva" "$@"
fi
exec "$build/bin/hostiva-datainfo" "$build/bin/Data/Example.hdb"
