#!/usr/bin/env bash
# Takes a PNG screenshot of a program's main window under a virtual display:
#   scripts/screenshot.sh TRANZO docs/tranzo.png
#   scripts/screenshot.sh KARGO32 docs/kargo32.png
# The program runs from a scratch copy with the first settings of a first
# start (so no settings of earlier runs apply) in the folder run.sh starts it
# in, inside a Wine virtual desktop
# (which draws the window frame), and is closed again by window_shot.
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$SUITE_ROOT/scripts/programs.sh"
program=${1:?usage: scripts/screenshot.sh PROGRAM OUTPUT.png}
output=${2:?usage: scripts/screenshot.sh PROGRAM OUTPUT.png}
output=$(realpath -m "$output")

if [ "$program" = KARGO32 ]; then
    # The download program on its demo folder, connected to a simulated
    # receiver on COM42 and listing its sessions; kargo32_demo_driver finds
    # the window by its class (its title names the active pane), takes the
    # picture and closes it.
    build_targets KARGO32 kargo32_demo_driver
    ensure_wineprefix
    kargo32_demo_folder >/dev/null
    scratch=$(mktemp -d "$SUITE_BUILD/screenshot.XXXXXX")
    xvfb= receiver=
    cleanup() {
        [ -n "$receiver" ] && kill "$receiver" 2>/dev/null
        [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
        rm -rf "$scratch"
    }
    trap cleanup EXIT
    bin=$SUITE_BUILD/x86_64/bin
    cp "$bin/KARGO32.exe" "$bin/wendel32.dll" "$bin/kargo32_demo_driver.exe" "$scratch/"
    kargo32_first_settings "$scratch" 42
    receiver=$(kargo32_start_receiver 42 "$scratch/receiver")
    start_virtual_display "$scratch"
    # A desktop name of its own: a named desktop stays on the display it
    # was first made on while the prefix's wineserver lives.
    "$WINE64" explorer "/desktop=kargo32-$$,1000x700" "$(wine_path "$scratch/kargo32_demo_driver.exe")" \
        "$(wine_path "$scratch/KARGO32.exe")" 'C:\DEMO\KARGO32' 42 "$(wine_path "$scratch")" </dev/null
    # explorer returns at once; the driver ends when the program has closed.
    for _ in $(seq 900); do [ -s "$scratch/kargo32.bmp" ] && break; sleep 0.1; done
    [ -s "$scratch/kargo32.bmp" ] || { echo "KARGO32 did not list the receiver's sessions" >&2; exit 1; }
    sleep 2  # the picture written whole, the program closing
    mkdir -p "$(dirname "$output")"
    convert "$scratch/kargo32.bmp" "$output"
    echo "$output"
    exit 0
fi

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

start_virtual_display "$scratch"

DISPLAY=$DISPLAY "$WINE64" explorer /desktop=screenshot,800x600 "$(wine_path "$bin/window_shot.exe")" \
    "$(wine_path "$scratch/$program.exe")" "$caption" "$(wine_path "$scratch/shot.bmp")" \
    "$(wine_path "${workdir:-$PWD}")" </dev/null
# explorer returns at once; window_shot ends when the program has closed.
for _ in $(seq 150); do [ -f "$scratch/$program.LOG" ] && [ -s "$scratch/shot.bmp" ] && break; sleep 0.2; done
for _ in $(seq 100); do [ -f "$scratch/$program.CFG" ] && break; sleep 0.2; done
mkdir -p "$(dirname "$output")"
convert "$scratch/shot.bmp" "$output"
echo "$output"
