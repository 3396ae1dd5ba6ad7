#!/bin/sh
# Installs a build into a staging folder as a packager would, validates what the desktop reads (entry,
# metadata, icons, manual page) and runs the installed game headless from an unrelated folder, so it
# must find its data relative to its own binary.
#   check_install.sh BUILD_DIR
set -eu
build=$1
app_id=io.chainpop.ChainPop
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix="$stage/usr"

# The installed game; a run still going after two minutes is hung, so it is stopped and named.
game() {
    status=0
    timeout -k 5 120 "$prefix/bin/chainpop" "$@" || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "still running after 120 s, killed: chainpop $*" >&2
    fi
    return "$status"
}

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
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
    "$prefix/bin/chainpop" --frames 3 --seed 1 --level 1 --data-dir "$stage/windowed" >/dev/null 2>&1
    grep -q "sent as cooked at build time" "$stage/windowed/chainpop.log" || {
        echo "the installed game did not send the cooked pictures" >&2
        exit 1
    }
fi
echo "installed, validated and ran from $prefix"
