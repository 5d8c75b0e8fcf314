#!/usr/bin/env bash
# Remakes the save files of tests/data/saves/ by playing the game: each NAME.sav is the save
# file the game left after one play script, in a data folder that started empty, or with a save
# of this corpus made before it, or with a JSON save packed by `chimera save pack`. NAME.json is
# its dump, for review. Needs build/bin/chimera (./test builds it).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
chimera=build/bin/chimera
out=tests/data/saves
[ -x "$chimera" ] || { echo "make_saves.sh: $chimera is not built; run ./test first" >&2; exit 1; }

# NAME SCRIPT START, in the order they are made; START "-" is an empty data folder.
plays=(
    "first-start tools/saves/first-start.script -"
    "mid-prologue tools/saves/mid-prologue.script -"
    "after-prologue tests/scripts/prologue.script -"
    "built-creature tools/saves/built-creature.script after-prologue"
    "beaten-boss tests/scripts/campaign-run.script tests/scripts/campaign-run.data/chimera.sav.json"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for play in "${plays[@]}"; do
    read -r name script start <<<"$play"
    data="$work/$name"
    mkdir -p "$data"
    case "$start" in
    -) ;;
    *.json) "$chimera" save pack "$start" "$data/chimera.sav" ;;
    *) cp "$out/$start.sav" "$data/chimera.sav" ;;
    esac
    if ! "$chimera" --data-dir "$data" --seed 1 script "$script" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log" >&2
        echo "make_saves.sh: $script did not play to its end; $out/$name.sav is left as it was" >&2
        exit 1
    fi
    cp "$data/chimera.sav" "$out/$name.sav"
    "$chimera" save dump "$out/$name.sav" | python3 -m json.tool --indent 1 >"$out/$name.json"
    echo "$out/$name.sav: $(tail -n 1 "$work/$name.log")"
done
