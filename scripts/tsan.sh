#!/usr/bin/env bash
# Builds the render tests and benchmarks under ThreadSanitizer and runs them:
# the band renderer's threads, the start-up threads and the worker pool
# must report nothing. Qt itself is not built for ThreadSanitizer, so what
# happens inside its libraries is left out (ignore_noninstrumented_modules);
# a race in the project's own code is still reported.
# Usage: scripts/tsan.sh [BUILD_DIR]   (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-tsan}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
# Set for the build too: it runs the splash picture's maker, built with the sanitizer.
export TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1" QT_QPA_PLATFORM=offscreen
cmake --build "$dir" -j"$(nproc)" --target render_tests tarvelin-bench-render tarvelin-bench-startup
"$dir/bin/render_tests"
"$dir/bin/tarvelin-bench-render" --benchmark_filter='/10000/|BM_Pick|BM_PanStep' --benchmark_min_time=0.01
"$dir/bin/tarvelin-bench-startup" --benchmark_filter='BM_LaunchToFirstMap/10000/' --benchmark_min_time=0.01
echo "ThreadSanitizer: nothing reported"
