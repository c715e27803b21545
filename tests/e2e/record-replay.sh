#!/usr/bin/env bash
# A session played with --record, then its recording replayed headless with the same seed
# on a fresh data folder: the two event logs must be the same line for line. With
# xvfb-run on the machine the session plays in a real window. Then a headless session that
# the exit dialog's yes button ends, replayed as quietly as it ran.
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
    # A sanitizer build checks the window for leaks too, with the suppressions of
    # tests/sanitizers/lsan.supp in LSAN_OPTIONS (ctest gives them).
    xvfb-run -a "$exe" "${session[@]}"
else
    how=headless
    "$exe" --headless "${session[@]}"
fi
# The replay command the recording names, event log and all, on a fresh data folder.
replay_of() {
    local replay
    replay=$(sed -n 's/^#   dawnmeadow //p' "$1" | head -1)
    [ -n "$replay" ] || { echo "record-replay: $1 names no replay command"; exit 1; }
    case "$replay" in *" --data-dir COPY --events replay-events.jsonl "*) ;; *)
        echo "record-replay: $1 names no data folder copy and event log: $replay"; exit 1 ;;
    esac
    echo "${replay/--data-dir COPY/--data-dir $2}"
}
replay=$(replay_of recorded.script replay)
# shellcheck disable=SC2086
"$exe" $replay
mv replay-events.jsonl replay.jsonl

fail() { echo "record-replay: $*"; cat recorded.script; exit 1; }
grep -q '^down ' recorded.script || fail "no touch was recorded"
grep -q '^key back$' recorded.script || fail "the back key was not recorded"
grep -q '^tilt ' recorded.script || fail "the tilt was not recorded"
grep -q '^cancel ' recorded.script || fail "the cancelled touch was not recorded"
# The window's own word on its wall clock is the one line a replay cannot repeat.
grep -v '"text":"platform: the window fell behind' session.jsonl >session-game.jsonl || true
diff session-game.jsonl replay.jsonl || fail "the replay's event log differs from the $how session's"

# The exit dialog's yes button ends the game in a headless session; its replay ends the
# same way, with nothing to say on standard error.
"$exe" --headless --data-dir exit-session --events exit-session.jsonl --record exit.script \
    --script "$(dirname "$script")/menu-exit.script" 2>/dev/null
grep -q '^# the game ended here by itself$' exit.script || fail "the exit session did not end by itself"
replay=$(replay_of exit.script exit-replay)
# shellcheck disable=SC2086
"$exe" $replay 2>exit-replay.err || fail "the exit session's replay failed: $(cat exit-replay.err)"
[ ! -s exit-replay.err ] || fail "the exit session's replay said: $(cat exit-replay.err)"
diff exit-session.jsonl replay-events.jsonl || fail "the exit session's replay logged otherwise"
echo "record-replay: the $how session and its replay logged the same $(wc -l <session.jsonl) events; so did an exit session"
