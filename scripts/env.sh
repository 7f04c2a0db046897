# Shared settings of the build, test and run scripts (sourced, not run).
SUITE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SUITE_BUILD=${SUITE_BUILD:-$SUITE_ROOT/build}
export WINEPREFIX=${WINEPREFIX:-$SUITE_BUILD/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers: the suite needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINE64=/usr/lib/wine/wine64
# A display of this checkout's own, so that test runs of two checkouts on one
# machine never share (or stop) each other's virtual display.
SUITE_DISPLAY=${SUITE_DISPLAY:-:$((100 + $(printf '%s' "$SUITE_ROOT" | cksum | cut -d' ' -f1) % 800))}
JOBS=$(nproc)

# Creates the Wine prefix once.
ensure_wineprefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$WINE64" wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
}
