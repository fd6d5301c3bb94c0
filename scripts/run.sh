#!/usr/bin/env bash
# Sets up, builds and starts Hostiva; its login lists the example data set of build/bin/Data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
exec "$build/bin/Hostiva" "$@"
