#!/bin/sh
# Outside the engine, a field that names a scene object (a node, a component, anything that has a life
# token) holds it through Ref<T>, which reads as absent once the object is gone; a raw pointer would
# dangle. Pointers into stores that outlive every scene (templates, sprites, the catalogue) stay.
#   check_scene_refs.sh SOURCE_DIR
set -eu
src=$1/src

# The classes with a life token: Object and Component, and every class that derives from one of them,
# however many steps down.
objects="Object Component"
while :; do
    alternatives=$(echo "$objects" | tr ' ' '|')
    found=$(grep -rhoE "^(class|struct) [A-Za-z_]+( final)? : [^{]*public ([a-z]+::)?($alternatives)\b" "$src" \
        --include='*.h' | sed -E 's/^(class|struct) ([A-Za-z_]+).*/\2/' | sort -u)
    # The single-instance base names its class as a template argument.
    singletons=$(grep -rhoE "^class [A-Za-z_]+ : public tessel::Singleton<" "$src" --include='*.h' |
        sed -E 's/^class ([A-Za-z_]+).*/\1/' | sort -u)
    next=$(printf '%s\n' $objects $found $singletons | sort -u | tr '\n' ' ' | sed 's/ $//')
    [ "$next" = "$objects" ] && break
    objects=$next
done
alternatives=$(echo "$objects" | tr ' ' '|')

# A field: a declaration ending in ';' without a parameter list, of a pointer to one of them, alone or as
# the element of an array or a vector.
faults=$(find "$src" -name '*.h' -not -path "$src/platform/*" -print0 | xargs -0 grep -nE \
    "^[[:space:]]+(static (inline )?)?(const )?(std::(array|vector)<)?(const )?([a-z]+::)?($alternatives)[[:space:]]*\*[^()]*;" \
    || true)
if [ -n "$faults" ]; then
    echo "these fields hold a scene object by a raw pointer; hold it through engine::Ref<T>:" >&2
    echo "$faults" >&2
    exit 1
fi
