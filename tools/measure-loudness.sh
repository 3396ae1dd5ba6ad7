#!/bin/sh
# Records a minute of the built-in player's play through OpenAL Soft's wave-file output, at the
# mixer's own pace, and measures its integrated loudness and sample peak (tools/loudness.py). The
# recording is the game as a player hears it: the music, every pop and blast, the dialogs between levels.
#   tools/measure-loudness.sh [BINARY] [LEVEL] [SEED]   (default: the release preset's build, level 3, seed 3)
set -eu
cd "$(dirname "$0")/.."
binary=${1:-}
level=${2:-3}
seed=${3:-3}
if [ -z "$binary" ]; then
    tools/install-deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target chainpop
    binary=build/release/chainpop
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/alsoft.conf" <<CONF
[general]
frequency = 44100
channels = stereo
sample-type = float32
hrtf = false
output-limiter = false

[wave]
file = $scratch/play.wav
CONF
# The game's clock follows the wall clock here, as the mixer does: 4200 frames are 70 s at 60 frames a
# second, longer on a slower machine. The first minute after the first sound is measured.
ALSOFT_DRIVERS=wave ALSOFT_CONF="$scratch/alsoft.conf" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$binary" --window 540x960 --level "$level" --seed "$seed" --autoplay --data-dir "$scratch/data" \
    --frames 4200 >/dev/null 2>&1
python3 tools/loudness.py "$scratch/play.wav" 60
