#!/usr/bin/env bash
# Configures and builds the three builds: x86_64 and i686 Windows, and the
# native sanitizer build of the portable core.
set -euo pipefail
source "$(dirname "$0")/env.sh"

configure_and_build() {  # <dir> [cmake args...]
    local dir=$1; shift
    # Configured every time (quick): a deliverable folder that has just
    # gained its CMakeLists.txt joins the build at once.
    cmake -S "$SUITE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}

configure_and_build "$SUITE_BUILD/x86_64" -DCMAKE_TOOLCHAIN_FILE="$SUITE_ROOT/cmake/toolchain-x86_64-w64-mingw32.cmake"
configure_and_build "$SUITE_BUILD/i686" -DCMAKE_TOOLCHAIN_FILE="$SUITE_ROOT/cmake/toolchain-i686-w64-mingw32.cmake"
configure_and_build "$SUITE_BUILD/native"
