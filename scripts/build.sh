#!/usr/bin/env bash
# Configures (once) and builds the project in build/, with warnings as
# errors: a build folder configured without them is switched over.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$root/build/CMakeCache.txt"
if [ ! -f "$cache" ]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_WERROR=ON >/dev/null
elif ! grep -q '^TARVELIN_WERROR:BOOL=ON$' "$cache"; then
    cmake -S "$root" -B "$root/build" -DTARVELIN_WERROR=ON >/dev/null
fi
cmake --build "$root/build" -j "$(nproc)"
