#!/bin/sh
# The sanitizer job: every test again under the asan preset (address and undefined-behaviour
# sanitizers), then each fuzz target for SECONDS (default 20) on its corpus.
#   tools/sanitize.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Every core unless told otherwise (CTEST_PARALLEL_LEVEL).
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The benchmarks measure speed; a sanitized build of them says nothing.
cmake --preset asan -DCHAINPOP_BENCH=OFF >/dev/null
cmake --build --preset asan
if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan --parallel "$jobs"
else
    echo "xvfb-run not found: the tests that need a display are skipped" >&2
    ctest --preset asan --parallel "$jobs"
fi
tools/fuzz.sh "${1:-20}"
