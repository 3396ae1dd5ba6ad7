#!/bin/sh
# Kills the settings flush at random instants many times over (default 2000) and checks that the file
# is always one save whole; the test suite runs the same test with 40 kills.
#   tools/settings-crash.sh [TRIALS]
set -eu
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug --target test_platform
CHAINPOP_CRASH_TRIALS=${1:-2000} build/debug/tests/test_platform --gtest_filter='SettingsCrash.*'
