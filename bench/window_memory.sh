#!/usr/bin/env bash
# The window's peak resident memory: a screenshot after 10 s of game time in a virtual
# display, drawn by Mesa's software renderer with two threads. The last line is
#   window peak RSS: N MiB
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CHIMERA_BUILD_DIR:-$root/build}"
[ -x /usr/bin/time ] || { echo "window_memory: needs /usr/bin/time (apt-get install time)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "window_memory: needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target chimera -j "${CHIMERA_JOBS:-4}" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# xvfb-run's own shell and server are far smaller than the game, so the largest of its
# children is the game.
LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/time" \
    xvfb-run -a -s "-screen 0 1080x1920x24" "$build/bin/chimera" --data-dir "$work/data" \
    --screenshot "$work/window.png" --after 10 >/dev/null 2>"$work/log" ||
    { cat "$work/log" >&2; exit 1; }
kib="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")"
echo "window peak RSS: $((kib / 1024)) MiB"
