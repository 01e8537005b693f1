#!/usr/bin/env bash
# Rewrites fuzz/corpus: the hand-made seeds and the files of a tiny generated city.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
rm -rf "$root/fuzz/corpus"
python3 "$root/fuzz/make_corpus.py" "$root/fuzz/corpus"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$root/build/bin/tarvelin-gen" "$tmp" --buildings 10 2>/dev/null
for f in "$tmp"/*; do cp "$f" "$root/fuzz/corpus/tiny_city_$(basename "$f")"; done
