#!/bin/sh
# The module graph the architecture notes draw must be the one the top CMakeLists.txt declares: every
# folder with the folders it links, in the order they are declared.
#   check_module_graph_doc.sh SOURCE_DIR
set -eu
root=$1
declared=$(sed -n 's/^chainpop_module(\(.*\))$/\1/p' "$root/CMakeLists.txt")
drawn=$(sed -n '/^platform  (links no folder of the game)$/,/^```$/p' "$root/docs/architecture.md" |
    sed -e '/^```$/d' -e 's/ *(links no folder of the game)//' -e 's/  */ /g' -e 's/ *$//')
if [ "$declared" != "$drawn" ]; then
    echo "docs/architecture.md draws the module graph as" >&2
    echo "$drawn" >&2
    echo "but CMakeLists.txt declares" >&2
    echo "$declared" >&2
    exit 1
fi
