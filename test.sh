#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh --werror >/dev/null
# Tests that use the shared OpenStreetMap extracts find them through this
# variable and report themselves skipped without it.
if [ -d ../shared ]; then
    TARVELIN_SHARED_DIR="$(cd ../shared && pwd)"
    export TARVELIN_SHARED_DIR
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
