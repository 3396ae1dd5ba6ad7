#!/bin/sh
# Builds every libFuzzer target in fuzz/ with clang (address and undefined-behaviour sanitizers) and runs
# each for SECONDS (default 60) on its corpus: the seeds in fuzz/seeds/, the shipped assets, and what
# earlier runs kept in build/fuzz/corpus/. Prints the executions per target; a crash, a leak or an input
# slower than 10 s fails the run and leaves that input in build/fuzz/findings/ (make it a regression test).
#   tools/fuzz.sh [SECONDS] [TARGET...]     (CHAINPOP_FUZZ_PARALLEL=1: all targets at once)
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh --fuzz
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build/fuzz
cxx=${CHAINPOP_FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}
if [ -z "$cxx" ]; then
    echo "fuzz.sh needs clang++ (Debian: clang-14 and libclang-rt-14-dev, see tools/install-deps.sh)" >&2
    exit 1
fi

# No -Werror here: the compilers of the presets judge warnings; this build only looks for faults.
# clang 14 cannot emit its function-type check for coroutines next to the fuzzer's coverage ("cannot
# represent a difference across sections"), so that one check of the undefined-behaviour set is off.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -Wno-unknown-warning-option -fsanitize-coverage-ignorelist=$PWD/fuzz/coverage-ignore.txt" \
    -DCHAINPOP_FUZZ=ON -DCHAINPOP_TESTS=OFF -DCHAINPOP_BENCH=OFF -DCHAINPOP_WERROR=OFF >/dev/null
cmake --build "$build" --target fuzz

targets=${*:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}
findings="$build/findings"
mkdir -p "$findings"

# Runs one target and leaves a line of summary in $findings/TARGET.result.
run() {
    target=$1
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    [ -d "fuzz/seeds/$target" ] && cp -n "fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true
    max_len=4096
    case "$target" in
    fuzz_catalogue)
        max_len=65536
        { cat assets/catalogue.json; printf '\0'; cat assets/limits.json; } >"$corpus/shipped"
        ;;
    fuzz_clip_table) cp assets/sounds.json "$corpus/shipped" ;;
    fuzz_feedback_words) cp assets/feedback.json "$corpus/shipped" ;;
    fuzz_sound_file)
        max_len=16384
        cp assets/sounds/button_click.wav "$corpus/shipped"
        ;;
    esac
    log="$findings/$target.log"
    status=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/fuzz/$target" "$corpus" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -dict=fuzz/json.dict -artifact_prefix="$findings/$target-" -print_final_stats=1 \
        >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "$target: FINDING after ${runs:-?} executions (see $log)" >"$findings/$target.result"
    else
        echo "$target: ${runs:-?} executions in ${seconds}s, no finding" >"$findings/$target.result"
    fi
}

# CHAINPOP_FUZZ_PARALLEL=1 runs all targets at once (on a machine with a core for each).
for target in $targets; do
    rm -f "$findings/$target.result"
    echo "== $target for ${seconds}s"
    if [ "${CHAINPOP_FUZZ_PARALLEL:-0}" = 1 ]; then run "$target" & else run "$target"; fi
done
wait
echo
failed=0
for target in $targets; do
    cat "$findings/$target.result"
    grep -q FINDING "$findings/$target.result" && failed=1
done
exit "$failed"
