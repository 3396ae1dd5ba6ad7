#!/bin/sh
# The README's Install commands as a new user types them (CMake's default generator, no preset), into a
# scratch prefix instead of /usr/local; then the installed tree is moved and the game started from the
# new place, headless, which it must find its data from.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
# A user's build would pick its own job count; this check uses every core so it fits in CI's time.
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL
cmake -S . -B build/plain
cmake --build build/plain
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install build/plain --prefix "$scratch/prefix"
mv "$scratch/prefix" "$scratch/moved"
(cd / && "$scratch/moved/bin/chainpop" --headless --frames 60 --seed 1 --level 1 --data-dir "$scratch/data" \
    --dump-state "$scratch/state.json")
test -s "$scratch/state.json"
echo "the README's install commands build, install and run"
