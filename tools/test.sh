#!/bin/sh
# Builds everything (debug) and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
