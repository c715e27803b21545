#!/usr/bin/env bash
# The day's states (one screenshot line each in the script) drawn headless twice, by the
# compositor and by SDL's software renderer, then compared picture by picture.
#   compare.sh DAWNMEADOW COMPARE_PICTURES SCRIPT WORK
set -euo pipefail
exe=$1 compare=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work/drawn" "$work/sdl"
(cd "$work/drawn" && "$exe" --headless --data-dir data --events events.jsonl --script "$script" >run.log 2>&1) ||
    { echo "pictures: the compositor's run failed"; cat "$work/drawn/run.log"; exit 1; }
(cd "$work/sdl" && "$exe" --headless --sdl-software --data-dir data --events events.jsonl --script "$script" \
    >run.log 2>&1) || { echo "pictures: the SDL run failed"; cat "$work/sdl/run.log"; exit 1; }
# At most 2 levels per channel apart.
"$compare" "$work/drawn" "$work/sdl" 2
