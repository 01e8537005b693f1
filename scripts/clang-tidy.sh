#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over every source of the
# project that a build folder compiles, in parallel (run-clang-tidy), and
# fails on any finding.
#   scripts/clang-tidy.sh [BUILD_DIR [FILE_REGEX]]
# BUILD_DIR (default build/) holds compile_commands.json; FILE_REGEX narrows
# the sources, e.g. scripts/clang-tidy.sh build 'render/'. A source found
# clean is not checked again until it, a header it includes, its compile
# command or the configuration changes (BUILD_DIR/clang-tidy-clean/).
# Exits 77 (skipped) when clang-tidy is not installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
if ! command -v clang-tidy >/dev/null || ! command -v run-clang-tidy >/dev/null; then
    echo "SKIPPED: clang-tidy is not installed (Debian package clang-tidy)" >&2
    exit 77
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "no compile_commands.json in $build: configure it with CMake first" >&2
    exit 1
fi
# The project's own sources and headers; what the build folders hold (moc's
# and rcc's output) is generated.
ours="^$root/(?!build)"
sources="$ours${2:+.*$2}"
stamps="$build/clang-tidy-clean"
key="$(clang-tidy --version; cat "$root/.clang-tidy" "$0")"

stale="$(python3 "$root/scripts/clang-tidy-stale.py" "$build" "$sources" "$stamps" "$key")"
count="$(printf '%s' "$stale" | grep -c . || true)"
if [ "$count" -eq 0 ]; then
    echo "clang-tidy: no findings (every source checked clean before)"
    exit 0
fi
# run-clang-tidy takes a regex of the files to check.
regex="^($(printf '%s\n' "$stale" | cut -d' ' -f2- | sed 's/[][\.*^$()+?{}|]/\\&/g' | paste -sd'|'))\$"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
# The compile commands are GCC's: clang does not know some of its warnings.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -header-filter="$ours" \
    -extra-arg=-Wno-unknown-warning-option "$regex" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# Each finding once: a header's are met in every source that includes it.
findings="$(grep -E '^/.*: (warning|error): ' "$log" | sort -u || true)"
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    grep -vE '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing)' "$log" >&2 || true
    echo "clang-tidy: $(printf '%s' "$findings" | grep -c . || true) findings in $count sources" >&2
    exit 1
fi
mkdir -p "$stamps"
printf '%s\n' "$stale" | cut -d' ' -f1 | grep -v '^-$' | (cd "$stamps" && xargs -r touch)
echo "clang-tidy: no findings in $count sources"
