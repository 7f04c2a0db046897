#!/usr/bin/env bash
# Starts one of the suite's programs under wine64: scripts/run.sh TRANZO [args]
set -euo pipefail
source "$(dirname "$0")/env.sh"
program=${1:?usage: scripts/run.sh PROGRAM [arguments]}
shift
exec "$WINE64" "$SUITE_BUILD/x86_64/bin/$program.exe" "$@"
