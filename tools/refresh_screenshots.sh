#!/usr/bin/env bash
# Copies the window tests' fresh screenshots over the README's pictures: for every
# docs/screenshots/NAME.png the README shows, build/screenshots/NAME.png (the guide's and the
# rooms' pictures are the 540x960 ones, NAME-540.png; the walk's are walk-NAME.png). Run after
# ./test. Pictures no window test makes (the web tests', the builder's choices) are left as they
# are and listed.
#   tools/refresh_screenshots.sh [BUILD_SCREENSHOTS_DIR]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
from="${1:-build/screenshots}"
[ -d "$from" ] || { echo "refresh_screenshots: no folder $from (run ./test first)" >&2; exit 2; }

copied=0
kept=()
for name in $(grep -o 'docs/screenshots/[A-Za-z0-9_-]*\.png' README.md | sort -u | sed 's|docs/screenshots/||; s|\.png$||'); do
    source="$from/$name.png"
    case "$name" in
    guide-* | rooms-*) source="$from/$name-540.png" ;;
    builder) source="$from/builder-legs.png" ;; # two legs placed by taps
    esac
    # The walk's screens are named after their script.
    [ -f "$source" ] || source="$from/walk-$name.png"
    if [ -f "$source" ]; then
        cp "$source" "docs/screenshots/$name.png"
        copied=$((copied + 1))
    else
        kept+=("$name")
    fi
done
echo "refresh_screenshots: $copied pictures copied from $from"
[ ${#kept[@]} -eq 0 ] || echo "refresh_screenshots: not made there, kept: ${kept[*]}"
