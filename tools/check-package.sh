#!/bin/sh
# Builds the Debian source and binary packages as a distribution would: dpkg-buildpackage -us -uc on a
# clean copy of the tree (what git tracks, with the changes not yet committed; untracked files are left
# out), with the tests. lintian --pedantic must find no error and no warning on the .dsc and the .deb,
# and a second build in another folder (without the tests) must give the same package, byte for byte.
# Run as root, it also installs the package with apt-get, runs the installed game headless and removes
# it again. Everything lands in build/package/.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
# Every core unless told otherwise (CMAKE_BUILD_PARALLEL_LEVEL).
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
out=$PWD/build/package
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
# A commit of the tree as it stands; its committer is only a placeholder, as nothing keeps the commit.
tree=$(git -c user.name=check-package -c user.email=check-package@localhost stash create)
tree=${tree:-HEAD}
rm -rf "$out"
mkdir -p "$out"

# build FOLDER [PROFILE]: unpacks the tree into FOLDER/chainpop-VERSION and builds there.
build() {
    mkdir -p "$1"
    git archive --prefix="chainpop-$version/" "$tree" | tar -x -C "$1"
    echo "building the package in $1 ${2:+(profile $2)}"
    (cd "$1/chainpop-$version" &&
        DEB_BUILD_OPTIONS="parallel=$jobs ${2:-}" dpkg-buildpackage -us -uc ${2:+-P$2} >../build.log 2>&1) || {
        tail -n 60 "$1/build.log" >&2
        echo "dpkg-buildpackage failed in $1; the whole log is $1/build.log" >&2
        exit 1
    }
    # A library linked and never used is a dependency the package should not have.
    if grep 'dpkg-shlibdeps: warning' "$1/build.log" >&2; then
        echo "the binary links a library it does not use" >&2
        exit 1
    fi
}

build "$out/first"
deb="$out/first/chainpop_${version}_$arch.deb"
lintian --pedantic --fail-on error,warning --tag-display-limit 0 \
    "$out/first/chainpop_$version.dsc" "$deb"
echo "lintian --pedantic: no error, no warning"

# One release in the metadata for every version in the changelog, the newest being this one.
dpkg-deb -x "$deb" "$out/first/unpacked"
released=$(grep -o '<release version="[^"]*"' "$out/first/unpacked/usr/share/metainfo/io.chainpop.ChainPop.metainfo.xml" |
    sed 's/.*="//; s/"$//' | sort -V)
logged=$(dpkg-parsechangelog --all -S Version | sort -V)
if [ "$released" != "$logged" ]; then
    echo "the metadata's releases ($released) are not the changelog's versions ($logged)" >&2
    exit 1
fi

depends=$(dpkg-deb --field "$deb" Depends)
echo "$deb depends on: $depends"
if echo "$depends" | grep -q -- '-dev\b'; then
    echo "the package depends on a development package" >&2
    exit 1
fi

build "$out/second" nocheck
if ! cmp "$deb" "$out/second/chainpop_${version}_$arch.deb"; then
    dpkg-deb -x "$out/second/chainpop_${version}_$arch.deb" "$out/second/unpacked"
    diff -r "$out/first/unpacked" "$out/second/unpacked" >&2 || true
    echo "two builds of one tree in two folders made different packages" >&2
    exit 1
fi
echo "a second build in another folder made the same package"

if [ "$(id -u)" -ne 0 ]; then
    echo "built $deb; install it with: sudo apt-get install $deb"
    exit 0
fi
apt-get install -y --no-install-recommends "$deb" >/dev/null
data=$(mktemp -d)
(cd / && /usr/games/chainpop --headless --frames 60 --seed 1 --level 1 --data-dir "$data" \
    --dump-state "$data/state.json")
test -s "$data/state.json"
apt-get remove -y chainpop >/dev/null
rm -rf "$data"
echo "the package installs and runs"
