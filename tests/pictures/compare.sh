#!/usr/bin/env bash
# The day's states (one screenshot line each in the script) drawn headless by the
# compositor and held to the stored digests of its x86-64 frames, which do not move with
# the processor. Where SDL is the x86-64 build (MODE live or update) the states are also
# drawn by SDL's software renderer and compared picture by picture first; update then
# stores the compositor's frames as the new references.
#   compare.sh DAWNMEADOW COMPARE_PICTURES SCRIPT WORK DIGESTS live|stored|update
set -euo pipefail
exe=$1 compare=$2 script=$3 work=$4 digests=$5 mode=$6
rm -rf "$work" && mkdir -p "$work/drawn" "$work/sdl"
(cd "$work/drawn" && "$exe" --headless --data-dir data --events events.jsonl --script "$script" >run.log 2>&1) ||
    { echo "pictures: the compositor's run failed"; cat "$work/drawn/run.log"; exit 1; }
if [ "$mode" != stored ]; then
    (cd "$work/sdl" && "$exe" --headless --sdl-software --data-dir data --events events.jsonl --script "$script" \
        >run.log 2>&1) || { echo "pictures: the SDL run failed"; cat "$work/sdl/run.log"; exit 1; }
    # At most 2 levels per channel apart.
    "$compare" "$work/drawn" "$work/sdl" 2 ||
        { [ "$mode" != update ] || echo "pictures: the compositor is not SDL's pictures; nothing stored"; exit 1; }
fi
if [ "$mode" = update ]; then
    exec "$compare" --write-digests "$work/drawn" "$digests"
fi
"$compare" --digests "$work/drawn" "$digests" || {
    echo "pictures: the compositor's frames are not the stored references ($digests)."
    echo "pictures: if the change is meant (new art, a new cue), on x86-64 run: tests/pictures/update-references BUILD"
    exit 1
}
