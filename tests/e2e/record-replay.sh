#!/usr/bin/env bash
# A session played with --record, then its recording replayed headless with the same seed
# on a fresh data folder: the two event logs must be the same line for line. With
# xvfb-run on the machine the session plays in a real window.
#   record-replay.sh DAWNMEADOW SCRIPT WORK
set -euo pipefail
exe=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
# The window's sound goes nowhere, so that both runs log the same.
export SDL_AUDIODRIVER=dummy
session=(--scene 1 --seed 7 --interstitial tapped --data-dir session --events session.jsonl --record recorded.script --script "$script")
# A cross build's window plays under qemu-user far behind the wall clock it paces itself by
# (armhf: over 90 s for a 5 s session), so there the session is headless too (DAWN_HEADLESS_ONLY).
if [ -z "${DAWN_HEADLESS_ONLY:-}" ] && command -v xvfb-run >/dev/null; then
    how=window
    # The desktop's X11 and D-Bus libraries keep allocations past exit; leak checks of a
    # sanitizer build look at the headless replay instead.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 xvfb-run -a "$exe" "${session[@]}"
else
    how=headless
    "$exe" --headless "${session[@]}"
fi
# The replay command the recording names, on a fresh data folder.
replay=$(sed -n 's/^#   dawnmeadow //p' recorded.script | head -1)
[ -n "$replay" ] || { echo "record-replay: the recording names no replay command"; exit 1; }
replay=${replay/--data-dir DIR/--data-dir replay}
# shellcheck disable=SC2086
"$exe" $replay --events replay.jsonl

fail() { echo "record-replay: $*"; cat recorded.script; exit 1; }
grep -q '^down ' recorded.script || fail "no touch was recorded"
grep -q '^key back$' recorded.script || fail "the back key was not recorded"
grep -q '^tilt ' recorded.script || fail "the tilt was not recorded"
grep -q '^cancel ' recorded.script || fail "the cancelled touch was not recorded"
# The window's own word on its wall clock is the one line a replay cannot repeat.
grep -v '"text":"platform: the window fell behind' session.jsonl >session-game.jsonl || true
diff session-game.jsonl replay.jsonl || fail "the replay's event log differs from the $how session's"
echo "record-replay: the $how session and its replay logged the same $(wc -l <session.jsonl) events"
