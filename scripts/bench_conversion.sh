#!/usr/bin/env bash
# Conversion speed of the x86_64 TRANZOLIB.dll under wine64 against RTKLIB's
# convbin on the same file. Builds a Release x86_64 tree (build/bench-x86_64),
# writes a 2-hour, 1-second GPS+GLONASS RINEX 2.11 observation file and its
# navigation files with our own builders, then times, best of three:
#   RINEX -> raw   (B-File with a position fix per epoch, E-File) through the DLL
#   raw -> RINEX   (observation, GPS and GLONASS navigation) through the DLL
#   convbin -r rinex reading and rewriting the same observation file
# The DLL's times are taken inside the benchmark program around the job's
# Start, so Wine's process start is not counted. Peak memory is the peak
# working set of the benchmark process, for the 2-hour file and for a
# 30-minute one (flat in the file's length when both are alike). For
# reference, the same conversions natively (build/bench-native, without the
# sanitizers, the library's routines called directly).
set -euo pipefail
source "$(dirname "$0")/env.sh"

BUILD=$SUITE_BUILD/bench-x86_64
NATIVE=$SUITE_BUILD/bench-native
cmake -S "$SUITE_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$SUITE_ROOT/cmake/toolchain-x86_64-w64-mingw32.cmake" >/dev/null
cmake --build "$BUILD" -j 4 --target tranzolib_dll_conversion_benchmark >/dev/null
cmake -S "$SUITE_ROOT" -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_SANITIZE=OFF >/dev/null
cmake --build "$NATIVE" -j 4 --target tranzolib_dll_conversion_benchmark >/dev/null

ensure_wineprefix
wineserver -p 2>/dev/null || true  # a server of its own, persistent for the runs
trap 'wineserver -k 2>/dev/null' EXIT
BENCH=$BUILD/bin/tranzolib_dll_conversion_benchmark.exe

# run_bench <program...> <to-raw|to-rinex> <dir>: "<seconds> <peak kB>";
# stops the script when the conversion fails.
run_bench() {
    local line
    line=$("$@" | tr -d '\r' | sed -n 's/^seconds=\([0-9.]*\) peak_kb=\([0-9-]*\)$/\1 \2/p')
    if [ -z "$line" ]; then
        echo "bench_conversion: $* failed" >&2
        exit 1
    fi
    echo "$line"
}

# Best of three convbin runs on <dir>/SKY.16O: "<seconds> <peak kB>".
run_convbin() {
    local best= peak=0
    for _ in 1 2 3; do
        local start end seconds kb
        start=$(date +%s%N)
        /usr/bin/time -f '%M' -o "$1/convbin-peak.txt" \
            convbin -r rinex -v 2.11 "$1/SKY.16O" -o "$1/CONVBIN.obs" >/dev/null 2>&1
        end=$(date +%s%N)
        kb=$(tail -n 1 "$1/convbin-peak.txt")
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
        if [ -z "$best" ] || awk -v s="$seconds" -v b="$best" 'BEGIN { exit !(s < b) }'; then best=$seconds; fi
        [ "$kb" -gt "$peak" ] && peak=$kb
    done
    echo "$best $peak"
}

declare -A seconds peak
for minutes in 120 30; do
    dir=$BUILD/conversion-data-$minutes
    rm -rf "$dir"
    mkdir -p "$dir"
    "$WINE64" "$BENCH" write "Z:$dir" "$minutes"
    result=$(run_bench "$WINE64" "$BENCH" to-raw "Z:$dir")
    read -r seconds[raw$minutes] peak[raw$minutes] <<<"$result"
    result=$(run_bench "$WINE64" "$BENCH" to-rinex "Z:$dir")
    read -r seconds[rinex$minutes] peak[rinex$minutes] <<<"$result"
    if [ "$minutes" = 120 ]; then
        size=$(stat -c %s "$dir/SKY.16O")
        result=$(run_convbin "$dir")
        read -r seconds[convbin] peak[convbin] <<<"$result"
        native=$NATIVE/bin/tranzolib_dll_conversion_benchmark
        rm -rf "$NATIVE/conversion-data"
        mkdir -p "$NATIVE/conversion-data"
        cp "$dir"/SKY.16? "$NATIVE/conversion-data/"
        result=$(run_bench "$native" to-raw "$NATIVE/conversion-data")
        read -r seconds[nativeraw] peak[nativeraw] <<<"$result"
        result=$(run_bench "$native" to-rinex "$NATIVE/conversion-data")
        read -r seconds[nativerinex] peak[nativerinex] <<<"$result"
    fi
done

ratio() { awk -v a="$1" -v b="${seconds[convbin]}" 'BEGIN { printf "%.2f", a / b }'; }
printf 'observation file: 2 h of 1-s epochs, %.1f MB\n' "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')"
printf '%-34s %9s %14s %18s\n' "" "seconds" "x convbin" "peak kB (30 min)"
printf '%-34s %9s %14s %18s\n' "convbin -r rinex (RINEX -> RINEX)" "${seconds[convbin]}" "1.00" "${peak[convbin]}"
printf '%-34s %9s %14s %18s\n' "TRANZOLIB.dll RINEX -> raw" "${seconds[raw120]}" \
    "$(ratio "${seconds[raw120]}") (<= 0.50)" "${peak[raw120]} (${peak[raw30]})"
printf '%-34s %9s %14s %18s\n' "TRANZOLIB.dll raw -> RINEX" "${seconds[rinex120]}" \
    "$(ratio "${seconds[rinex120]}") (<= 0.25)" "${peak[rinex120]} (${peak[rinex30]})"
printf '%-34s %9s %14s %18s\n' "native RINEX -> raw" "${seconds[nativeraw]}" \
    "$(ratio "${seconds[nativeraw]}")" "${peak[nativeraw]}"
printf '%-34s %9s %14s %18s\n' "native raw -> RINEX" "${seconds[nativerinex]}" \
    "$(ratio "${seconds[nativerinex]}")" "${peak[nativerinex]}"
