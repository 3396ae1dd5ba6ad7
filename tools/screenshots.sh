#!/bin/sh
# Takes the screenshots the AppStream metadata lists (dist/screenshots/) with the game itself, on a
# virtual display at the default window size: the home screen, a level the built-in player is playing,
# and the aim-and-shoot mode with a shot being aimed. Run it after a change the pictures should show.
#   tools/screenshots.sh [BINARY]     (default: the release preset's build)
set -eu
cd "$(dirname "$0")/.."
binary=${1:-}
if [ -z "$binary" ]; then
    tools/install-deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target chainpop
    binary=build/release/chainpop
fi
out=dist/screenshots
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Tap to play, then hold the pointer up and to the left of the ball, so the aiming dots show.
cat >"$scratch/aim.jsonl" <<'LINES'
{"frame": 40, "x": 270, "y": 380, "down": true}
{"frame": 42, "x": 270, "y": 380, "down": false}
{"frame": 150, "x": 240, "y": 300, "down": true}
{"frame": 170, "x": 170, "y": 560, "down": true}
LINES
shoot() {
    name=$1
    shift
    xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" --window 540x960 --seed 1 \
        --data-dir "$scratch/$name" --screenshot "$out/$name.png" "$@"
}
shoot home --frames 90
shoot level --frames 420 --level 3 --autoplay
shoot shooter --frames 200 --scene shooter --level 1 --input "$scratch/aim.jsonl"
echo "wrote $out/home.png, $out/level.png and $out/shooter.png"
