#!/usr/bin/env bash
# Takes a PNG screenshot of a program's main window under a virtual display:
#   scripts/screenshot.sh TRANZO docs/tranzo.png
# The program runs from a scratch copy with the first settings of a first
# start (so no settings of earlier runs apply) in the folder run.sh starts it
# in, inside a Wine virtual desktop
# (which draws the window frame), and is closed again by window_shot.
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$SUITE_ROOT/scripts/programs.sh"
program=${1:?usage: scripts/screenshot.sh PROGRAM OUTPUT.png}
output=${2:?usage: scripts/screenshot.sh PROGRAM OUTPUT.png}
caption=$(program_caption "$program") || { echo "no caption known for $program" >&2; exit 1; }

build_targets "$program" window_shot
ensure_wineprefix
workdir=$(program_workdir "$program")
bin=$SUITE_BUILD/x86_64/bin
scratch=$(mktemp -d "$SUITE_BUILD/screenshot.XXXXXX")
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
cp "$bin/$program.exe" "$bin"/*.dll "$scratch/"
program_first_settings "$program" "$scratch"

# A display of its own: Xvfb picks a free number and reports it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")

DISPLAY=$DISPLAY "$WINE64" explorer /desktop=screenshot,800x600 "$(wine_path "$bin/window_shot.exe")" \
    "$(wine_path "$scratch/$program.exe")" "$caption" "$(wine_path "$scratch/shot.bmp")" \
    "$(wine_path "${workdir:-$PWD}")" </dev/null
# explorer returns at once; window_shot ends when the program has closed.
for _ in $(seq 150); do [ -f "$scratch/$program.LOG" ] && [ -s "$scratch/shot.bmp" ] && break; sleep 0.2; done
for _ in $(seq 100); do [ -f "$scratch/$program.CFG" ] && break; sleep 0.2; done
mkdir -p "$(dirname "$output")"
convert "$scratch/shot.bmp" "$output"
echo "$output"
