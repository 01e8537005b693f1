#!/usr/bin/env bash
# Rewrites fuzz/corpus (the loader's seeds: hand-made edge cases and a tiny
# generated city) and fuzz/corpus-pipeline (the whole pipeline's seeds).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
rm -rf "$root/fuzz/corpus"
python3 "$root/fuzz/make_corpus.py" "$root/fuzz/corpus"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$root/build/bin/tarvelin-gen" "$tmp" --buildings 10 2>/dev/null
for f in "$tmp"/*; do cp "$f" "$root/fuzz/corpus/tiny_city_$(basename "$f")"; done
# The whole pipeline's seeds: two small generated cities and odd hand-made maps.
"$root/build/bin/tarvelin-gen" "$tmp/small" --seed 3 --buildings 60 2>/dev/null
rm -rf "$root/fuzz/corpus-pipeline"
python3 "$root/fuzz/make_pipeline_corpus.py" "$root/fuzz/corpus-pipeline" "$tmp" "$tmp/small"
