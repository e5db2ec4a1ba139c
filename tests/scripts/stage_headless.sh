#!/usr/bin/env bash
# The game scene in a headless run: the first stage of the current level is built and live, with no
# error; --level picks the level and its first stage id.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "$1"; [ -f "$2" ] && cat "$2"; exit 1; }
has() { grep -q "$1" "$2"; }

"$build/pincut" --headless --frames 600 --data-dir "$tmp/data" --trace "$tmp/t.jsonl" >/dev/null
t="$tmp/t.jsonl"
has '"event":"scene_loaded"' "$t" || fail "no scene_loaded line" "$t"
grep '"event":"scene_loaded"' "$t" | grep -q '"level":0' || fail "scene_loaded is not level 0" "$t"
grep '"event":"scene_loaded"' "$t" | grep -q '"bonus":false' || fail "scene_loaded is a bonus level" "$t"
grep '"event":"stage_built"' "$t" | grep -q '"stage_id":0' || fail "no stage_built for stage 0" "$t"
grep '"event":"stage_live"' "$t" | grep -q '"stage_id":0' || fail "no stage_live for stage 0" "$t"
if has '"event":"error"' "$t"; then fail "error lines in the trace" "$t"; fi
# The stage stands still without a cut: nothing is knocked or cleared by itself.
if has '"event":"knock"' "$t"; then fail "a pin fell by itself" "$t"; fi

# Level number 1 (shown as 2) starts at stage id 4 with its own first stage.
"$build/pincut" --headless --frames 60 --level 1 --data-dir "$tmp/data1" --trace "$tmp/l.jsonl" >/dev/null
l="$tmp/l.jsonl"
grep '"event":"scene_loaded"' "$l" | grep -q '"level":1' || fail "--level 1 did not reach the scene" "$l"
grep '"event":"stage_built"' "$l" | grep -q '"stage_id":4' || fail "level 1 does not start at stage id 4" "$l"
grep '"event":"stage_built"' "$l" | grep -q 'stages/normal/l01_s0' || fail "level 1 does not build its first stage" "$l"
if has '"event":"error"' "$l"; then fail "error lines in the trace" "$l"; fi

# The level stays stored for the next run.
"$build/pincut" --headless --frames 5 --data-dir "$tmp/data1" --trace "$tmp/again.jsonl" >/dev/null
grep '"event":"scene_loaded"' "$tmp/again.jsonl" | grep -q '"level":1' || fail "the level was not kept" "$tmp/again.jsonl"
echo "stage headless run ok"
