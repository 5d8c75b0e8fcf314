#!/usr/bin/env bash
# Plays tests/scripts/campaign-run.script from its save, whole process, several times, and
# prints the game time over the wall time of each run:
#   campaign run: G s of game time in W ms, ratio R
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CHIMERA_BUILD_DIR:-$root/build}"
runs="${1:-5}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target chimera -j "${CHIMERA_JOBS:-3}" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$root/tests/scripts/campaign-run.script"
for ((i = 0; i < runs; i++)); do
    rm -rf "$work/data" && mkdir "$work/data"
    "$build/bin/chimera" save pack "$root/tests/scripts/campaign-run.data/chimera.sav.json" \
        "$work/data/chimera.sav" >/dev/null
    start=$(date +%s%N)
    out=$("$build/bin/chimera" --data-dir "$work/data" --seed 1 script "$script")
    end=$(date +%s%N)
    game=$(sed -n 's/.*every line held (\([0-9.]*\) s of game time).*/\1/p' <<<"$out")
    [ -n "$game" ] || { echo "campaign_run: the script did not hold: $out" >&2; exit 1; }
    awk -v g="$game" -v ns="$((end - start))" \
        'BEGIN { printf "campaign run: %s s of game time in %.1f ms, ratio %.0f\n", g, ns / 1e6, g / (ns / 1e9) }'
done
