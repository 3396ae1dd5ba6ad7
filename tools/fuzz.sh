#!/bin/sh
# Builds every libFuzzer target in fuzz/ with clang (address and undefined-behaviour sanitizers) and runs
# each for SECONDS (default 60) on its corpus: the seeds in fuzz/seeds/, the shipped assets, and what
# earlier runs kept in build/fuzz/corpus/. Prints the executions per target; a crash, a leak or an input
# slower than 10 s fails the run and leaves that input in build/fuzz/findings/ (make it a regression test).
#   tools/fuzz.sh [SECONDS] [TARGET...]
# The targets share the jobs (CTEST_PARALLEL_LEVEL, as for the tests, else every core): with more jobs
# than targets each target runs in several processes on its one corpus folder (each picks up what the
# others add to it); with fewer, as many targets run at a time as there are jobs.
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
# Line tables are all a stack trace needs, and build much faster than full debug information.
# clang 14 cannot emit its function-type check for coroutines next to the fuzzer's coverage ("cannot
# represent a difference across sections"), so that one check of the undefined-behaviour set is off.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
    -DCMAKE_CXX_FLAGS="-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -Wno-unknown-warning-option -fsanitize-coverage-ignorelist=$PWD/fuzz/coverage-ignore.txt" \
    -DCHAINPOP_FUZZ=ON -DCHAINPOP_TESTS=OFF -DCHAINPOP_BENCH=OFF -DCHAINPOP_WERROR=OFF >/dev/null
cmake --build "$build" --target fuzz

targets=${*:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}
findings="$build/findings"
mkdir -p "$findings"

# Fills TARGET's corpus folder and sets max_len, the longest input worth trying on it.
prepare() {
    target=$1
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    [ -d "fuzz/seeds/$target" ] && cp -n "fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true
    max_len=$(max_len_of "$target")
    # Each run adds to the folder; keeping only the inputs that reach something new keeps every
    # process's start short. The merge leaves out an input that crashes, so after a crash (more than
    # one attempt) the folder stays whole and the fuzzing itself meets that input first.
    rm -rf "$corpus.merged"
    mkdir "$corpus.merged"
    "$build/fuzz/$target" -merge=1 -max_len="$max_len" "$corpus.merged" "$corpus" \
        >"$findings/$target.merge.txt" 2>&1 || true
    if grep -q "successful in 1 attempt" "$findings/$target.merge.txt"; then
        rm -rf "$corpus"
        mv "$corpus.merged" "$corpus"
    else
        rm -rf "$corpus.merged"
    fi
    case "$target" in
    fuzz_catalogue) { cat assets/catalogue.json; printf '\0'; cat assets/limits.json; } >"$corpus/shipped" ;;
    fuzz_clip_table) cp assets/sounds.json "$corpus/shipped" ;;
    fuzz_feedback_words) cp assets/feedback.json "$corpus/shipped" ;;
    fuzz_sound_file) cp assets/sounds/button_click.wav "$corpus/shipped" ;;
    esac
}

max_len_of() {
    case "$1" in
    fuzz_catalogue) echo 65536 ;;
    # Twice the largest grid the target sets up: a longer text only repeats rows past its end.
    fuzz_level_grid) echo 1024 ;;
    fuzz_sound_file) echo 16384 ;;
    *) echo 4096 ;;
    esac
}

# One process of TARGET; its log and exit status go to $findings/TARGET.N.log and .status.
# Recording every allocation's stack is a fifth of the sanitizer's cost on these readers: the fuzzing
# keeps one frame of it (what is caught stays the same), and a finding is run again with full stacks.
fuzz_one() {
    target=$1
    n=$2
    status=0
    ASAN_OPTIONS=malloc_context_size=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/$target" "$build/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -dict=fuzz/json.dict -artifact_prefix="$findings/$target-" -print_final_stats=1 \
        >"$findings/$target.$n.log" 2>&1 || status=$?
    echo "$status" >"$findings/$target.$n.status"
}

# The inputs a failed process left, each run again with the sanitizer's full allocation stacks.
report() {
    log=$1
    tail -n 20 "$log"
    sed -n 's/.*Test unit written to //p' "$log" | while read -r unit; do
        echo "== $unit, again with full stacks (also in $log.full)"
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/fuzz/$target" -timeout=10 \
            -rss_limit_mb=2048 "$unit" >"$log.full" 2>&1 || true
        tail -n 60 "$log.full"
    done
}

set -- $targets
count=$#
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
running=0
index=0
for target in $targets; do
    rm -f "$findings/$target".*.log "$findings/$target".*.status
    processes=1
    if [ "$jobs" -gt "$count" ]; then
        processes=$((jobs / count + (index < jobs % count ? 1 : 0)))
    fi
    index=$((index + 1))
    if [ $((running + processes)) -gt "$jobs" ]; then
        wait
        running=0
    fi
    echo "== $target for ${seconds}s in $processes process(es)"
    prepare "$target"
    n=1
    while [ "$n" -le "$processes" ]; do
        fuzz_one "$target" "$n" &
        n=$((n + 1))
    done
    running=$((running + processes))
done
wait

echo
failed=0
for target in $targets; do
    runs=$(cat "$findings/$target".*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
        awk '{ sum += $1 } END { print sum + 0 }')
    processes=$(ls "$findings/$target".*.status | wc -l)
    if grep -qv '^0$' "$findings/$target".*.status; then
        # The first process that failed tells it; the others mostly met the same input.
        first=$(grep -lv '^0$' "$findings/$target".*.status | head -n 1)
        report "${first%.status}.log" >&2
        echo "$target: FINDING after $runs executions in $processes process(es) (see $findings/$target.*.log)"
        failed=1
    else
        echo "$target: $runs executions in ${seconds}s in $processes process(es), no finding"
    fi
done
exit "$failed"
