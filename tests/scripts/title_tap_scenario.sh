#!/usr/bin/env bash
# The first start as a new player meets it: a swipe across the first stage's rope, begun on the
# scene's very first frame, only dismisses the title (the touch that dismisses the title never
# cuts); the same swipe once play has begun cuts the rope. Checked on the trace.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trace="$tmp/t.jsonl"

"$build/pincut" --headless --data-dir "$tmp/data" --input "$src/tests/scripts/title_swipes.json" \
  --trace "$trace" --frames 60 >/dev/null

fail() { echo "title scenario: $1"; grep -v '"event":"analytics"' "$trace" | cut -c1-200; exit 1; }
if grep -q '"event":"error"' "$trace"; then fail "error lines in the trace"; fi
hidden=$(grep '"panel":"Title","shown":false' "$trace" | head -1 | grep -oE '"frame":[0-9]+' | cut -d: -f2)
[ -n "$hidden" ] || fail "the swipe did not dismiss the title"
((hidden <= 1)) || fail "the press of the first frame was lost: the title went at frame $hidden"
cuts=$(grep '"event":"cut"' "$trace" || true)
[ "$(echo "$cuts" | grep -c '"ropes"')" = 1 ] || fail "expected exactly one cut (the second swipe); got: $cuts"
echo "$cuts" | grep -q '"frame":43,"ropes":1' || fail "the second swipe did not cut the rope: $cuts"
echo "title scenario ok"
