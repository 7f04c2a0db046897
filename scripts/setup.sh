#!/usr/bin/env bash
# Fresh Debian 12, as root: installs everything the build and the tests need,
# creates the Wine prefix and builds all three builds.
set -euo pipefail
source "$(dirname "$0")/env.sh"

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends \
    cmake ninja-build g++ make \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 \
    wine wine64 fonts-wine xvfb xauth x11-apps x11-utils imagemagick \
    googletest rtklib \
    socat lrzsz

ensure_wineprefix
"$SUITE_ROOT/scripts/build.sh"
