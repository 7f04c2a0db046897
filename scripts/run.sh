#!/usr/bin/env bash
# Starts one of the suite's programs under wine64 on the current display:
#   scripts/run.sh TRANZO [args]
# Builds the program first when needed; TRANZO starts in its demo folder
# (see scripts/programs.sh), so a first start shows real file sets; KARGO32
# opens its demo folder with a simulated receiver on COM41.
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$SUITE_ROOT/scripts/programs.sh"
program=${1:?usage: scripts/run.sh PROGRAM [arguments]}
shift
if program_needs_preparing "$program"; then
    echo "First start of $program: preparing the Wine prefix and the demo data (about half a minute)..." >&2
fi
if [ "$program" = VEZLO ]; then
    # The planner keeps its settings beside itself: it runs from a demo
    # folder with today's almanac and a site list (Site List, Open, demo.SPL).
    build_targets VEZLO vezlo_demo_data
    ensure_wineprefix
    cd "$("$SUITE_ROOT/scripts/vezlo_demo.sh")"
    exec "$WINE64" ./VEZLO.exe "$@"
fi
if [ "$program" = KARGO32 ]; then
    # The download program opens the demo folder as its destination; a
    # simulated receiver waits on COM41 (Connection, Connect via Cable...,
    # COM41, 9600) until the program ends.
    build_targets KARGO32
    ensure_wineprefix
    demo=$(kargo32_demo_folder)
    kargo32_first_settings "$SUITE_BUILD/x86_64/bin" 41
    control=$SUITE_BUILD/demo/kargo32-receiver
    receiver=$(kargo32_start_receiver 41 "$control")
    trap 'touch "$control/stop"; kill "$receiver" 2>/dev/null' EXIT INT TERM
    cd "$demo"
    # Without arguments the program opens the demo folder.
    [ $# -gt 0 ] || set -- 'C:\DEMO\KARGO32'
    "$WINE64" "$SUITE_BUILD/x86_64/bin/KARGO32.exe" "$@"
    exit
fi
build_targets "$program"
ensure_wineprefix
workdir=$(program_workdir "$program")
program_first_settings "$program" "$SUITE_BUILD/x86_64/bin"
[ -n "$workdir" ] && cd "$workdir"
exec "$WINE64" "$SUITE_BUILD/x86_64/bin/$program.exe" "$@"
