#!/usr/bin/env bash
# Builds (incrementally) and runs every test: the Windows build's tests under
# wine64 through ctest, the portable core's tests natively under ASan/UBSan.
set -uo pipefail
source "$(dirname "$0")/env.sh"

"$SUITE_ROOT/scripts/build.sh" || exit 1

# A virtual display for the GUI tests, and one persistent wineserver so that
# each test process starts in a tenth of a second.
started_xvfb=
if ! xdpyinfo -display "$SUITE_DISPLAY" >/dev/null 2>&1; then
    Xvfb "$SUITE_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    started_xvfb=$!
    for _ in $(seq 50); do xdpyinfo -display "$SUITE_DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY=$SUITE_DISPLAY
ensure_wineprefix
wineserver -p
# Start Wine's own service processes now, detached from any test's output:
# started by the first test instead, they would inherit its pipe and ctest
# would wait on them for ever.
"$WINE64" wineboot </dev/null >/dev/null 2>&1
cleanup() {
    wineserver -k 2>/dev/null
    [ -n "$started_xvfb" ] && kill "$started_xvfb" 2>/dev/null
}
trap cleanup EXIT

status=0
echo "== Windows x86_64 build under wine64"
# GUI tests under Wine and Xvfb can lose a race with the window system now
# and then: a failing test program gets two more runs before it counts.
ctest --test-dir "$SUITE_BUILD/x86_64" --output-on-failure -j "$JOBS" --repeat until-pass:3 || status=1
echo "== Portable core, native, AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir "$SUITE_BUILD/native" --output-on-failure -j "$JOBS" || status=1
exit $status
