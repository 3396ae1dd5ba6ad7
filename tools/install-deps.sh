#!/bin/sh
# Installs the Debian 12 packages chainpop needs to build, run and test, when they are missing.
# With --fuzz, also clang and its sanitizer runtimes for the fuzz targets (tools/fuzz.sh); with
# --package, what builds and checks the Debian package (tools/check-package.sh).
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git python3 clang-format
libsdl2-dev libsdl2-ttf-dev libepoxy-dev libgl1-mesa-dri libopenal-dev libopenal1 libsndfile1-dev
libbox2d-dev nlohmann-json3-dev libpng-dev
libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth fonts-dejavu-core fonts-quicksand
desktop-file-utils appstream"
case "${1:-}" in
--fuzz) PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev llvm-14" ;;
--package) PACKAGES="$PACKAGES debhelper dpkg-dev lintian" ;;
esac

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing
else
    echo "chainpop needs these Debian packages:$missing" >&2
    echo "install them with:  sudo apt-get update && sudo apt-get install -y$missing" >&2
    exit 1
fi
