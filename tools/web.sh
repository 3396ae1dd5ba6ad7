#!/bin/sh
# Builds the game for web browsers (WebAssembly and WebGL2) into build/web: index.html, chainpop.js,
# chainpop.wasm and chainpop.data. The libraries it needs are built once from Debian's source packages
# into build/web-deps (delete that folder to build them again).
#   tools/web.sh          install what is missing, build the libraries once, build the page
#   tools/web.sh --test   build, run the native tests built for the web under node, then play the page
#                         in headless Chromium (tools/web/browser-test.mjs), measuring it against the
#                         native game (built as the README installs it)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
deps=$root/build/web-deps
out=$root/build/web

# --- what this script needs from Debian -----------------------------------------------------------------
need="emscripten cmake ninja-build pkg-config dpkg-dev python3 nlohmann-json3-dev"
[ "${1:-}" = "--test" ] && need="$need chromium xvfb xauth"
command -v npm >/dev/null 2>&1 || need="$need nodejs npm"
missing=""
for p in $need; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "the web build needs these Debian packages:$missing" >&2
        echo "install them with:  sudo apt-get update && sudo apt-get install -y$missing" >&2
        exit 1
    fi
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=900 update
    # shellcheck disable=SC2086
    apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends $missing
fi

# --- emscripten, offline ----------------------------------------------------------------------------------
# Debian's emscripten keeps its library cache read-only; the ports it would download cannot work here, so
# it builds its own system libraries into a writable copy of that cache, configured privately.
mkdir -p "$deps"
if [ ! -e "$deps/emcache.stamp" ]; then
    rm -rf "$deps/emcache"
    cp -a /usr/share/emscripten/cache "$deps/emcache"
    touch "$deps/emcache.stamp"
fi
sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$deps/emscripten.config"
printf "\nCACHE = '%s'\n" "$deps/emcache" >>"$deps/emscripten.config"
export EM_CONFIG="$deps/emscripten.config"
# emcc's optimizer needs Debian's acorn, which node does not find alone.
export NODE_PATH=/usr/share/nodejs
# Only the libraries built here, never the system's.
export PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig:$deps/share/pkgconfig"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs

# --- the libraries, from Debian's source packages ---------------------------------------------------------
# A private apt configuration holds the deb-src entry, so the system's sources stay as they are.
fetch_sources() {
    apt_dir=$deps/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$deps/src"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$apt_dir/sources.list"
    set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    apt-get "$@" update
    # shellcheck disable=SC2086
    (cd "$deps/src" && apt-get "$@" source $wanted)
}

source_dir() {
    find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1
}

cmake_dep() {
    name=$1
    shift
    [ -e "$deps/$name.stamp" ] && return 0
    echo "building $name for the web"
    rm -rf "$deps/build/$name"
    emcmake cmake -S "$(source_dir "$name")" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH "$@" >"$deps/build/$name.log" 2>&1 ||
        { tail -n 40 "$deps/build/$name.log" >&2; exit 1; }
    cmake --build "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 ||
        { tail -n 40 "$deps/build/$name.log" >&2; exit 1; }
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1
    touch "$deps/$name.stamp"
}

# zlib's CMake wants a file the Debian tarball drops; its sources compile alone.
build_zlib() {
    [ -e "$deps/zlib.stamp" ] && return 0
    echo "building zlib for the web"
    dir=$(source_dir zlib)
    rm -rf "$deps/build/zlib"
    mkdir -p "$deps/build/zlib" "$deps/lib/pkgconfig" "$deps/include"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$f.c" -o "$deps/build/zlib/$f.o"
    done
    emar rcs "$deps/lib/libz.a" "$deps/build/zlib"/*.o
    cp "$dir/zlib.h" "$dir/zconf.h" "$deps/include/"
    printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$deps" >"$deps/lib/pkgconfig/zlib.pc"
    touch "$deps/zlib.stamp"
}

build_deps() {
    wanted=""
    for p in libsdl2 libsdl2-ttf freetype box2d zlib libpng1.6 googletest; do
        [ -n "$(source_dir "$p")" ] || wanted="$wanted $p"
    done
    [ -z "$wanted" ] || fetch_sources
    build_zlib
    zlib="-DZLIB_LIBRARY=$deps/lib/libz.a -DZLIB_INCLUDE_DIR=$deps/include"
    # shellcheck disable=SC2086
    cmake_dep libpng1.6 $zlib -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    # shellcheck disable=SC2086
    cmake_dep freetype $zlib -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    cmake_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DFREETYPE_LIBRARY="$deps/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$deps/include/freetype2"
    cmake_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    # For the native tests built for node: the page has no threads, and the tests throw and catch.
    cmake_dep googletest -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions
    # nlohmann-json is headers only: the system's copy serves.
    mkdir -p "$deps/include"
    rm -rf "$deps/include/nlohmann"
    cp -r /usr/include/nlohmann "$deps/include/nlohmann"
}

build_deps

# --- the game --------------------------------------------------------------------------------------------
# -o chainpop.js with a page of our own: Debian's minifier fails on emcc's page at -O2.
# The native tests are configured beside it, for --test; only the page is built here. Under node 18 and
# later, emcc's loader would fetch the wasm as a web address.
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCHAINPOP_WEB_DEPS="$deps" -DCHAINPOP_TESTS=ON -DCHAINPOP_WERROR=ON \
    -DCHAINPOP_BENCH=OFF -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$root/build/web-cmake" --target chainpop
mkdir -p "$out"
for f in chainpop.js chainpop.wasm chainpop.data; do cp "$root/build/web-cmake/$f" "$out/$f"; done
cp "$root/src/platform/web/index.html" "$out/index.html"
echo "built $out: serve it (python3 -m http.server, in that folder) and open http://localhost:8000/"

[ "${1:-}" = "--test" ] || exit 0
# The native tests built for the web run under node first, in the page's own build (tests/CMakeLists.txt
# leaves out, with its reasons, what needs a window, a second process or threads).
cmake --build "$root/build/web-cmake"
ctest --test-dir "$root/build/web-cmake" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# playwright-core drives the system's Chromium; it comes from npm, into the build folder.
tester=$root/build/web-test
if ! grep -qs '"version": "1.61.1"' "$tester/node_modules/playwright-core/package.json"; then
    mkdir -p "$tester"
    # The last release that runs on Debian 12's node 18.
    npm install --prefix "$tester" --no-audit --no-fund --no-save playwright-core@1.61.1 >/dev/null
fi
# The native game the page's frames are measured against, built as the README's install commands build it.
unset PKG_CONFIG_LIBDIR
tools/install-deps.sh
cmake -S "$root" -B "$root/build/plain" >/dev/null
cmake --build "$root/build/plain" --target chainpop
exec xvfb-run -a -s "-screen 0 1280x1024x24" node "$root/tools/web/browser-test.mjs" "$out" "$tester/out" \
    "$tester/node_modules" "$root/build/plain/chainpop"
