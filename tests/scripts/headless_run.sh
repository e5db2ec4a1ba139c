#!/usr/bin/env bash
# The command line as the tests use it: a headless run writes the trace and stops where asked.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/pincut" --headless --frames 120 --data-dir "$tmp/data" --trace "$tmp/t.jsonl"
grep -q '"event":"scene_loaded"' "$tmp/t.jsonl" || { echo "no scene_loaded line"; exit 1; }
if grep -q '"event":"error"' "$tmp/t.jsonl"; then echo "error lines in the trace:"; grep '"event":"error"' "$tmp/t.jsonl"; exit 1; fi

"$build/pincut" --help | grep -q -- '--exit-on' || { echo "--help does not list --exit-on"; exit 1; }
if "$build/pincut" --headless --no-such-flag 2>/dev/null; then echo "a bad flag was accepted"; exit 1; fi

# --exit-on stops at the first scene load and exits 0.
"$build/pincut" --headless --data-dir "$tmp/data" --exit-on scene_loaded --trace "$tmp/e.jsonl"
[ "$(grep -c scene_loaded "$tmp/e.jsonl")" = 1 ] || { echo "--exit-on did not stop"; exit 1; }
tail -n 1 "$tmp/e.jsonl" | grep -q '"event":"scene_loaded"' || { echo "the trace does not end with the --exit-on line"; exit 1; }
echo "headless run ok"
