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

# Wine's own fonts (Debian package fonts-wine: MS Sans Serif, Tahoma, the
# Marlett glyphs of the caption buttons). Debian's Wine 8 does not find them
# in its data folder, so they are linked into the prefix's Fonts folder,
# where every Wine looks.
WINE_FONTS=/usr/share/wine/fonts

# Creates the Wine prefix once, with Wine's own fonts and the test serial
# ports.
ensure_wineprefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$WINE64" wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    local fonts=$WINEPREFIX/drive_c/windows/Fonts font
    mkdir -p "$fonts"
    for font in "$WINE_FONTS"/*; do
        [ -f "$font" ] && [ ! -e "$fonts/${font##*/}" ] && ln -s "$font" "$fonts/"
    done
    ensure_test_serial_ports
}

# COM41 to COM60 for the tests' pseudo-terminals (and a simulated receiver's):
# Wine's port configuration names them, so the system's port list
# (HARDWARE\DEVICEMAP\SERIALCOMM) has them from the next start of the
# prefix on. Port N is $WINEPREFIX/serial-ports/comN: whoever needs it links
# a pseudo-terminal there (Wine points dosdevices/comN at that path).
ensure_test_serial_ports() {
    grep -qF "\"COM60\"=\"$WINEPREFIX/serial-ports/com60\"" "$WINEPREFIX/system.reg" && return
    mkdir -p "$WINEPREFIX/serial-ports"
    local reg="$WINEPREFIX/drive_c/suite-serial-ports.reg"
    {
        printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n'
        for n in $(seq 41 60); do printf '"COM%d"="%s/serial-ports/com%d"\n' "$n" "$WINEPREFIX" "$n"; done
    } > "$reg"
    "$WINE64" regedit /S 'C:\suite-serial-ports.reg' >/dev/null 2>&1
    rm -f "$reg"
    # The ports are set up when the prefix starts next.
    wineserver -w
}
