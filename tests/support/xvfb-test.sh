#!/usr/bin/env bash
# Runs a command in a window test: on an X server of its own, Xvfb with the given screen, on
# the display number it picks itself (-displayfd), so that tests run side by side never share
# or race for one. Exits 77, ctest's skip, where there is no Xvfb.
#   xvfb-test.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
set -euo pipefail
screen=$1
shift
if ! command -v Xvfb >/dev/null; then
    echo "xvfb-test: no Xvfb on this machine; skipped"
    exit 77
fi
work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# The server writes its number once it takes connections; an end of file means it died.
if ! read -r display <"$work/display"; then
    echo "xvfb-test: Xvfb did not start:"
    cat "$work/xvfb.log"
    xvfb=""
    exit 1
fi
status=0
DISPLAY=:$display "$@" || status=$?
exit $status
