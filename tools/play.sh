#!/bin/sh
# Builds the game (release) and starts it; extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target chainpop
exec ./build/release/chainpop "$@"
