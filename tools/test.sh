#!/bin/sh
# Builds everything (debug) and runs every test; the window tests run on a virtual display.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Every core unless told otherwise (CTEST_PARALLEL_LEVEL).
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --preset debug >/dev/null
cmake --build --preset debug
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset debug --parallel "$jobs"
fi
echo "xvfb-run not found: the tests that need a display are skipped" >&2
exec ctest --preset debug --parallel "$jobs"
