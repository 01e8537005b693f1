#!/usr/bin/env bash
# Configures (once) and builds the project in build/.
#   scripts/build.sh [--werror]
# --werror (the test command's) builds with warnings as errors, switching a
# build folder configured without them over; without it the folder keeps
# its setting, so that ./run.sh builds with a compiler that warns of more.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$root/build/CMakeCache.txt"
options=()
[ "${1:-}" = --werror ] && options+=(-DTARVELIN_WERROR=ON)
if [ ! -f "$cache" ]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
elif [ ${#options[@]} -gt 0 ] && ! grep -q '^TARVELIN_WERROR:BOOL=ON$' "$cache"; then
    cmake -S "$root" -B "$root/build" "${options[@]}" >/dev/null
fi
cmake --build "$root/build" -j "$(nproc)"
