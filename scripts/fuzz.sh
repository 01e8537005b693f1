#!/usr/bin/env bash
# Builds the loader's libFuzzer target with clang (in build-fuzz/) and runs it
# with the given libFuzzer arguments, e.g.
#   scripts/fuzz.sh -max_total_time=600 fuzz/corpus-work fuzz/corpus
# Exits 77 (skipped) when clang or its fuzzer runtime is not installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/libfuzzer_check.sh"
require_libfuzzer
build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DTARVELIN_FUZZ_ONLY=ON -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target fuzz_loader -j "$(nproc)" >/dev/null
exec "$build/bin/fuzz_loader" "$@"
