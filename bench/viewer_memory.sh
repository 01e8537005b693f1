#!/usr/bin/env bash
# The viewer's memory on a generated city, against the bytes of its files:
# the resident set once the first map shows, and its peak (VmHWM), on a
# 1920x1080 screen under Xvfb.
# Usage: bench/viewer_memory.sh BUILD_BIN_DIR [BUILDINGS]   (default 1000000)
set -euo pipefail

bin="$(cd "$1" && pwd)"
buildings="${2:-1000000}"
if [ -z "${MEMORY_INSIDE_XVFB:-}" ]; then
    export MEMORY_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
city="${TMPDIR:-/tmp}/tarvelin-memory-city-$buildings"
[ -f "$city/Homes.lyr" ] || "$bin/tarvelin-gen" "$city" --seed 1 --buildings "$buildings" >/dev/null
files=$(du -sb "$city" | cut -f1)
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME QT_QPA_PLATFORM=xcb
"$bin/townmap" "$city" >/dev/null 2>&1 &
viewer=$!
trap 'kill $viewer 2>/dev/null || true' EXIT
timeout 60 xdotool search --sync --name 'Городская информационная система' >/dev/null
sleep 3  # the first renders and the lists
rss=$(awk '/^VmRSS/ {print $2 * 1024}' "/proc/$viewer/status")
peak=$(awk '/^VmHWM/ {print $2 * 1024}' "/proc/$viewer/status")
awk -v f="$files" -v r="$rss" -v p="$peak" -v n="$buildings" 'BEGIN {
    printf "city of %d buildings: files %.1f MB\n", n, f / 1e6
    printf "viewer resident %.1f MB (%.2f x files), peak %.1f MB (%.2f x files)\n", r / 1e6, r / f, p / 1e6, p / f
}'
