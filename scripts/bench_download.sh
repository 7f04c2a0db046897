#!/usr/bin/env bash
# Download speed and memory of KARGO32's action driver and converting worker,
# with the real wendel32 engine and the real serial server, over the
# simulated receiver on a pseudo-terminal linked into the Wine prefix as
# COM60 (it delivers at once, not at the line's rate). The x86_64 build
# under wine64, as the program runs:
#   a file-system receiver's session, its 'U' file by XMODEM-1K converted
#     while it arrives (about 0.2 MB and 2 MB)
#   a memory-read receiver's whole memory by block reads (the memory dump;
#     about 0.2 MB and 2.9 MB)
# Each is timed inside the benchmark program around the one action (Wine's
# start, the connection and the listing are not counted), best of three.
# It prints bytes, seconds, bytes per second, the ratio to the fastest line
# the program offers (115,200 baud: 11,520 bytes/s; goal at least 100x) and
# the peak working set of each size (flat when the sizes' peaks are alike).
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$SUITE_ROOT/scripts/programs.sh"

BUILD=$SUITE_BUILD/x86_64
build_native_targets kargo32_simulated_receiver
build_targets kargo32_download_benchmark

ensure_wineprefix
wineserver -p 2>/dev/null || true  # a server of its own, persistent for the runs
trap 'wineserver -k 2>/dev/null' EXIT
BENCH=$BUILD/bin/kargo32_download_benchmark.exe
PORT=60
LINE_BYTES_PER_SECOND=11520

# run_best <u-file|memory> <epochs>: "<bytes> <seconds> <peak kB>", the
# fastest of three runs and the highest peak; stops the script on a failure.
run_best() {
    local best= bytes= peak=0
    for _ in 1 2 3; do
        local line b s k
        line=$("$WINE64" "$BENCH" "$1" "$2" "$PORT" | tr -d '\r' |
            sed -n 's/^bytes=\([0-9]*\) seconds=\([0-9.]*\) peak_kb=\([0-9]*\)$/\1 \2 \3/p')
        if [ -z "$line" ]; then
            echo "bench_download: $1 with $2 epochs failed" >&2
            exit 1
        fi
        read -r b s k <<<"$line"
        bytes=$b
        if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; fi
        [ "$k" -gt "$peak" ] && peak=$k
    done
    echo "$bytes $best $peak"
}

printf '%-62s %10s %8s %12s %10s %9s\n' "" "bytes" "seconds" "bytes/s" "x 115200" "peak kB"
for run in "u-file 600" "u-file 6000" "memory 600" "memory 9000"; do
    read -r kind epochs <<<"$run"
    read -r bytes seconds peak <<<"$(run_best "$kind" "$epochs")"
    rate=$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { printf "%.0f", b / s }')
    ratio=$(awk -v r="$rate" -v l="$LINE_BYTES_PER_SECOND" 'BEGIN { printf "%.1f", r / l }')
    case $kind in
    u-file) what="file system: 'U' file by XMODEM-1K, converted" ;;
    memory) what="memory read: whole memory by block reads" ;;
    esac
    printf '%-62s %10s %8s %12s %10s %9s\n' "$what ($epochs epochs)" "$bytes" "$seconds" "$rate" "$ratio" "$peak"
done
echo "goal: at least 100x the line (1,152,000 bytes/s), peak memory alike for both sizes"
