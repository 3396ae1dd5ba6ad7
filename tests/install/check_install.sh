#!/bin/sh
# Installs a build into a staging folder as a packager would, validates what the desktop reads (entry,
# metadata, icons, manual page) and runs the installed game headless from an unrelated folder, so it
# must find its data relative to its own binary. The metadata's screenshots must be the repository's.
#   check_install.sh BUILD_DIR BINDIR SOURCE_DIR      (BINDIR: CMAKE_INSTALL_BINDIR, under the prefix)
set -eu
build=$1
bindir=$2
source=$3
app_id=io.chainpop.ChainPop
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix="$stage/usr"

# The installed game; a run still going after two minutes is hung, so it is stopped and named.
game() {
    status=0
    timeout -k 5 120 "$prefix/$bindir/chainpop" "$@" || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "still running after 120 s, killed: chainpop $*" >&2
    fi
    return "$status"
}

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
# Each screenshot is a picture in dist/screenshots/ of the size the metadata gives.
grep '<image' "$metainfo" | while read -r image; do
    url=$(printf '%s' "$image" | sed 's|.*>\([^<]*\)</image>.*|\1|')
    file="$source/dist/screenshots/${url##*/}"
    width=$(printf '%s' "$image" | sed 's/.*width="\([0-9]*\)".*/\1/')
    height=$(printf '%s' "$image" | sed 's/.*height="\([0-9]*\)".*/\1/')
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    size=$(od -An -tu1 -j16 -N8 "$file" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$size" = "$width $height" ] || {
        echo "the screenshot $file is not a ${width}x$height PNG (it is: ${size:-missing})" >&2
        exit 1
    }
done
for size in 16 24 32 48 64 128 256 512; do
    test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/chainpop.png" || {
        echo "no ${size}x${size} icon" >&2
        exit 1
    }
done
test -s "$prefix/share/icons/hicolor/scalable/apps/chainpop.svg"

# Every option the game accepts is in its manual page (troff writes a hyphen as \-).
man="$prefix/share/man/man6/chainpop.6"
help=$(game --help)
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
    grep -q -- "$escaped" "$man" || {
        echo "the manual page does not list $option" >&2
        exit 1
    }
done

mkdir "$stage/elsewhere"
cd "$stage/elsewhere"
game --headless --frames 60 --data-dir "$stage/data" --dump-state "$stage/state.json"
test -s "$stage/state.json" || {
    echo "the installed game wrote no state" >&2
    exit 1
}
# With a display, the installed game finds the pictures the build cooked and sends them unpainted.
if [ -n "${DISPLAY:-}" ]; then
    "$prefix/$bindir/chainpop" --frames 3 --seed 1 --level 1 --data-dir "$stage/windowed" >/dev/null 2>&1
    grep -q "sent as cooked at build time" "$stage/windowed/chainpop.log" || {
        echo "the installed game did not send the cooked pictures" >&2
        exit 1
    }
fi
echo "installed, validated and ran from $prefix"
