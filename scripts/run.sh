#!/usr/bin/env bash
# Starts one of the suite's programs under wine64: scripts/run.sh TRANZO [args]
set -euo pipefail
source "$(dirname "$0")/env.sh"
program=${1:?usage: scripts/run.sh PROGRAM [arguments]}
shift
if [ "$program" = VEZLO ]; then
    # The planner keeps its settings beside itself: it runs from a demo
    # folder with today's almanac and a site list (Site List, Open, demo.SPL).
    "$SUITE_ROOT/scripts/vezlo_demo.sh" >/dev/null
    cd "$SUITE_BUILD/demo/vezlo"
    exec "$WINE64" ./VEZLO.exe "$@"
fi
exec "$WINE64" "$SUITE_BUILD/x86_64/bin/$program.exe" "$@"
