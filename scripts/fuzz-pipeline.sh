#!/usr/bin/env bash
# Builds the whole-pipeline fuzz target with every library under ASan and
# UBSan and runs it:
#   scripts/fuzz-pipeline.sh replay FILES_OR_FOLDERS...      (the system compiler, in build-fuzz-replay/)
#   scripts/fuzz-pipeline.sh libfuzzer [libFuzzer args...]   (clang, in build-fuzz-pipeline/), e.g.
#   scripts/fuzz-pipeline.sh libfuzzer -max_total_time=600 -rss_limit_mb=2048 fuzz/corpus-work fuzz/corpus-pipeline
# Exits 77 (skipped) when clang or its fuzzer runtime is missing for libfuzzer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
engine="$1"
shift
cmake_args=(-DTARVELIN_FUZZ_PIPELINE=ON -DTARVELIN_FUZZ_ENGINE="$engine" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$engine" = libfuzzer ]; then
    . "$root/scripts/libfuzzer_check.sh"
    require_libfuzzer
    build="$root/build-fuzz-pipeline"
    cmake_args+=(-DCMAKE_CXX_COMPILER=clang++)
else
    build="$root/build-fuzz-replay"
fi
# Qt's own allocations live as long as the process: only our leaks matter.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export QT_QPA_PLATFORM=offscreen
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" "${cmake_args[@]}" >/dev/null
fi
cmake --build "$build" --target fuzz_pipeline -j "$(nproc)" >/dev/null
exec "$build/bin/fuzz_pipeline" "$@"
