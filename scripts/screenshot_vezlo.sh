#!/usr/bin/env bash
# Takes a picture of the planner on its demo data with its views open:
#   scripts/screenshot_vezlo.sh [out.png]   (default docs/vezlo.png)
# Runs on a display of its own under Xvfb, in a 1024 x 768 Wine desktop so
# that the windows carry their frames and captions.
set -euo pipefail
source "$(dirname "$0")/env.sh"
out=$(realpath -m "${1:-$SUITE_ROOT/docs/vezlo.png}")
mkdir -p "$(dirname "$out")"
demo=$("$SUITE_ROOT/scripts/vezlo_demo.sh")
cp "$SUITE_BUILD/x86_64/bin/vezlo_demo_driver.exe" "$demo/"
rm -f "$demo/screen.ready"

display=:$((${SUITE_DISPLAY#:} + 1))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

(cd "$demo" && "$WINE64" explorer /desktop=vezlo,1024x768 ./vezlo_demo_driver.exe . 6 >/dev/null 2>&1) &
driver=$!
for _ in $(seq 300); do [ -f "$demo/screen.ready" ] && break; sleep 0.1; done
[ -f "$demo/screen.ready" ] || { echo "the planner did not come up" >&2; exit 1; }
xwd -root -silent | convert xwd:- "$out"
wait $driver || true
echo "$out"
