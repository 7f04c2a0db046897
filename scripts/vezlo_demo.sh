#!/usr/bin/env bash
# Prepares the planner's demo folder build/demo/vezlo: VEZLO.exe, an almanac
# dated today, demo.SPL (one site with an obstruction) and, the first time,
# VEZLO.CFG pointing at that almanac. Prints the folder.
set -euo pipefail
source "$(dirname "$0")/env.sh"
demo="$SUITE_BUILD/demo/vezlo"
mkdir -p "$demo"
cp "$SUITE_BUILD/x86_64/bin/VEZLO.exe" "$demo/"
ensure_wineprefix
(cd "$demo" && "$WINE64" "$SUITE_BUILD/x86_64/bin/vezlo_demo_data.exe" . >/dev/null)
echo "$demo"
