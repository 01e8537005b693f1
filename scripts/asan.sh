#!/usr/bin/env bash
# Builds the project and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests: any report fails the run.
# Qt and the other system libraries are not built with the sanitizers; what
# they leak is left out by scripts/lsan.supp, our own leaks are reported.
# Usage: scripts/asan.sh [BUILD_DIR]   (default build-asan)
#
# Left out, each run elsewhere already:
#   ClangTidy.*, Format.*      read the sources, not the programs (./test.sh)
#   *FuzzCorpus.*              build their own sanitizer builds (./test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
dir="${1:-build-asan}"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# GCC's flow analysis under the sanitizers' instrumentation reports
# "may be used uninitialized" inside the standard library (std::regex's
# std::function states); the plain build keeps that warning an error.
quiet="-Wno-maybe-uninitialized"
# Optimised, with debug information and with assertions on: the headers'
# contracts are checked here, and the tests that break them on purpose run.
optimise="-O2 -g"
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise" -DTARVELIN_WERROR=ON \
        -DCMAKE_CXX_FLAGS="$sanitize $quiet" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" >/dev/null
if [ -d ../shared ] && [ -z "${TARVELIN_SHARED_DIR:-}" ]; then
    TARVELIN_SHARED_DIR="$(cd ../shared && pwd)"
    export TARVELIN_SHARED_DIR
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -E '^(ClangTidy|Format)\.|FuzzCorpus\.'
echo "AddressSanitizer and UndefinedBehaviorSanitizer: nothing reported"
