#!/usr/bin/env bash
# A headless launch against the sample promotion folder served on loopback: both texts and
# all three pictures must be stored before the splash leaves.
#   launch-promo.sh DAWNMEADOW PROMO_FOLDER SCRIPT WORK
set -euo pipefail
exe=$1 promo=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$promo" >server.log 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/', timeout=0.2)" 2>/dev/null && break
    sleep 0.05
done
"$exe" --headless --data-dir data --events events.jsonl --promo-server "http://127.0.0.1:$port" --script "$script"

fail() { echo "launch-promo: $*"; cat events.jsonl; exit 1; }
# The time the splash hands over to the main menu.
leave=$(grep '"ev":"screen","name":"MainMenu"' events.jsonl | sed 's/^{"t":\([0-9.]*\),.*/\1/')
[ -n "$leave" ] || fail "the main menu never came"
for key in downloadExitImageComplete downloadAdImageComplete downloadThumbImageComplete; do
    line=$(grep "\"key\":\"$key\",\"value\":true" events.jsonl | head -1)
    [ -n "$line" ] || fail "$key never became true"
    t=$(echo "$line" | sed 's/^{"t":\([0-9.]*\),.*/\1/')
    python3 -c "import sys; sys.exit(0 if $t < $leave else 1)" || fail "$key came at $t, after the splash left at $leave"
done
for file in exitImage.png adImage.png newImage.png; do
    cmp -s "data/$file" "$promo/promo/$(case $file in exitImage.png) echo exit.png;; adImage.png) echo ad.png;; newImage.png) echo thumbs.png;; esac)" ||
        fail "data/$file is not the served picture"
done
grep -q '"key":"rulesMetaResponce","value":"promoSwitch=on' events.jsonl || fail "the start rules were not stored"
grep -q '"key":"rulesExitMetaResponce","value":"<ids>' events.jsonl || fail "the exit list was not stored"
echo "launch-promo: texts and pictures stored before the splash left at $leave s"
