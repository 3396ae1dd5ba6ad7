#!/bin/sh
# Runs the include check on a small tree of folders, once per include line: each line must pass or fail
# as its case says, whatever form the include takes.
#   check_layering.sh CHECK_SCRIPT
set -eu
script=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for header in src/board/Piece.h src/levels/Level.h src/platform/Node.h src/platform/render/Renderer.h \
    src/platform/ui/Canvas.h tests/support/TestApp.h tests/board/Scenario.h tests/levels/Fixture.h; do
    mkdir -p "$root/$(dirname "$header")"
    : >"$root/$header"
done
failures=0

# check EXPECTED MODULE ALLOWED FILE LINE: writes LINE into FILE and runs the check for MODULE.
check() {
    expected=$1 module=$2 allowed=$3 file=$root/$4 line=$5
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$line" >"$file"
    if cmake -DMODULE="$module" -DALLOWED="$allowed" -DSOURCES="$file" -DSRC_DIR="$root/src" \
        -DTESTS_DIR="$root/tests" -DINNER="render=|ui=render" -P "$script" >/dev/null 2>&1; then
        got=pass
    else
        got=fail
    fi
    if [ "$got" != "$expected" ]; then
        echo "expected $expected, got $got: $4: $line" >&2
        failures=$((failures + 1))
    fi
    rm -f "$file"
}

check pass levels platform src/levels/A.cpp '#include "platform/Node.h"'
check pass levels platform src/levels/A.cpp '#include "Level.h"'
check pass levels platform src/levels/A.cpp '#include <vector>'
check pass levels platform src/levels/A.cpp '#include <nlohmann/json.hpp>'
check fail levels platform src/levels/A.cpp '#include "board/Piece.h"'
check fail levels platform src/levels/A.cpp '#include "../board/Piece.h"'
check fail levels platform src/levels/A.cpp '    #include "board/Piece.h"'
check fail levels platform src/levels/A.cpp '#  include "board/Piece.h"'
check fail levels platform src/levels/A.cpp '#include<board/Piece.h>'
check fail levels platform src/levels/A.cpp '#include "board/NotWrittenYet.h"'
check fail levels platform src/levels/A.cpp '#include "support/TestApp.h"'
check pass board 'levels|platform' src/board/A.cpp '#include "../levels/Level.h"'
check fail platform '' src/platform/Node.cpp '#include "board/Piece.h"'
check pass platform '' src/platform/ui/Canvas.cpp '#include "platform/render/Renderer.h"'
check pass platform '' src/platform/ui/Canvas.cpp '#include "../Node.h"'
check fail platform '' src/platform/render/Renderer.cpp '#include "platform/ui/Canvas.h"'
check fail platform '' src/platform/render/Renderer.cpp '#include "../ui/Canvas.h"'
check pass platform '' src/platform/App.cpp '#include "platform/ui/Canvas.h"'
check pass tests/levels 'levels|platform' tests/levels/ATest.cpp '#include "levels/Level.h"'
check pass tests/levels 'levels|platform' tests/levels/ATest.cpp '#include "Fixture.h"'
check pass tests/levels 'levels|platform' tests/levels/ATest.cpp '#include "support/TestApp.h"'
check fail tests/levels 'levels|platform' tests/levels/ATest.cpp '#include "board/Piece.h"'
check fail tests/levels 'levels|platform' tests/levels/ATest.cpp '#include "board/Scenario.h"'
check pass tests/content 'board|levels|platform' tests/content/ATest.cpp '#include "board/Scenario.h"'

[ "$failures" -eq 0 ]
