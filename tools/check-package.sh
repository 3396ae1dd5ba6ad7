#!/bin/sh
# Builds the game as a packager would (a plain release build, no presets), makes the Debian package and,
# as root, installs it with apt-get, runs the installed game headless and removes it again.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
build=build/package
cmake -S . -B "$build" -G Ninja -DCHAINPOP_TESTS=OFF -DCHAINPOP_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$PWD/$build"/chainpop_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
echo "$deb depends on: $depends"
if echo "$depends" | grep -q -- '-dev\b'; then
    echo "the package depends on a development package" >&2
    exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "built $deb; install it with: sudo apt-get install $deb"
    exit 0
fi
apt-get install -y --no-install-recommends "$deb" >/dev/null
data=$(mktemp -d)
(cd / && chainpop --headless --frames 60 --data-dir "$data" --dump-state "$data/state.json")
test -s "$data/state.json"
apt-get remove -y chainpop >/dev/null
rm -rf "$data"
echo "the package installs and runs"
