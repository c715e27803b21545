#!/usr/bin/env bash
# scripts/play on a copy of itself in a scratch tree, with cmake, the setup script and the
# game replaced by recorders: no display means a hint and no build; a build is of the game
# and its assets only; --promo picks a free port, and a PROMO_PORT that is taken fails in
# one line without starting the game.
#   play-test.sh SOURCE_DIR WORK
set -euo pipefail
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work/tree/scripts" "$work/tree/build" "$work/tree/tests/fixtures" "$work/bin"
cd "$work"
cp "$src/scripts/play" tree/scripts/play
ln -s "$src/tests/fixtures/promo" tree/tests/fixtures/promo
log=$work/calls.log
printf '#!/bin/sh\necho "setup" >>%s\n' "$log" >tree/scripts/setup
printf '#!/bin/sh\necho "cmake $*" >>%s\n' "$log" >bin/cmake
cat >tree/build/dawnmeadow <<GAME
#!/usr/bin/env bash
echo "game \$*" >>$log
# The server it was given must be the sample folder's.
for ((i = 1; i <= \$#; i++)); do
    if [ "\${!i}" = --promo-server ]; then
        j=\$((i + 1))
        python3 -c "import urllib.request,sys; print(urllib.request.urlopen(sys.argv[1] + '/quenfy_extra/universal/back_exit.xml', timeout=2).read().decode())" "\${!j}" >>$log
    fi
done
GAME
chmod +x tree/scripts/* bin/cmake tree/build/dawnmeadow
export PATH=$work/bin:$PATH
fail() { echo "play-test: $*"; echo "--- calls:"; cat "$log" 2>/dev/null || true; exit 1; }

# No display: a hint at once, nothing built or run, and no folder made for the hint's
# command; that command, run, plays the launch in a folder of its own and names it.
: >"$log"
mkdir tmp
out=$(env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR=$work/tmp tree/scripts/play 2>&1) || fail "no display: exit status $?"
[ ! -s "$log" ] || fail "no display: something was built or run"
[ -z "$(ls -A tmp)" ] || fail "no display: left behind in the temporary folder: $(ls tmp)"
hint=$(echo "$out" | grep '^  cd ') || fail "no display: the hint has no command to run: $out"
echo "$out" | grep -q '^play: the event log goes to events.jsonl and the picture to launch.png' ||
    fail "no display: the hint does not say where the log goes: $out"
ran=$(TMPDIR=$work/tmp bash -c "$hint") || fail "no display: the hint's command failed: $hint"
[ "$(dirname "$ran")" = "$work/tmp" ] || fail "no display: the hint's command named no new folder: $ran"
grep -qx "game --headless --data-dir data --events events.jsonl --script $work/tree/tests/fixtures/launch.script" "$log" ||
    fail "no display: the hint's command did not play the launch"
: >"$log"

# A display: the game and its assets are built, then the game runs with the arguments.
: >"$log"
DISPLAY=:99 tree/scripts/play --seed 3 >/dev/null 2>&1 || fail "display: exit status $?"
grep -qx "cmake --build build --target dawnmeadow asset_pack" "$log" || fail "display: not a build of the game only"
[ "$(grep -c '^cmake --build' "$log")" = 1 ] || fail "display: more than one build"
grep -qx "game --seed 3" "$log" || fail "display: the game did not get its arguments"

# --promo: a free port, served from the sample folder, whatever holds 8765.
python3 -c 'import socket, time; s = socket.socket(); s.bind(("127.0.0.1", 8765)); s.listen(); time.sleep(30)' 2>/dev/null &
holder=$!
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
open(sys.argv[1], "w").write(str(s.getsockname()[1])); time.sleep(30)' held.port &
holder2=$!
trap 'kill $holder $holder2 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s held.port ] && break; sleep 0.05; done
taken_port=$(cat held.port)
: >"$log"
DISPLAY=:99 tree/scripts/play --promo >/dev/null 2>&1 || fail "promo: exit status $?"
grep -q '^game --promo-server http://127.0.0.1:' "$log" || fail "promo: no server handed to the game"
grep -q '^game --promo-server http://127.0.0.1:8765$' "$log" && fail "promo: it took the busy port 8765"
grep -q '^<ids>' "$log" || fail "promo: the server given is not the sample folder"

# --promo with PROMO_PORT taken: one line, and no game against someone else's server.
: >"$log"
set +e
err=$(PROMO_PORT=$taken_port DISPLAY=:99 tree/scripts/play --promo 2>&1 >/dev/null)
status=$?
set -e
[ "$status" = 1 ] || fail "taken port: exit status $status"
[ "$err" = "play: port $taken_port is taken by another program; set PROMO_PORT to a free port or leave it unset" ] ||
    fail "taken port: standard error was: $err"
grep -q '^game' "$log" && fail "taken port: the game was started"
echo "play-test: hint without display, game-only build, free promo port, taken port refused"
