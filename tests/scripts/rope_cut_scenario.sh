#!/usr/bin/env bash
# The rope level played headless by swipes: one rope is cut, the ball falls on the pins, they are
# knocked and the stage clears; the next stage slides in, one swipe cuts both of its ropes and the
# level clears. Checked on the trace, in order.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trace="$tmp/t.jsonl"

# Level 2 of the test table holds the rope stages.
"$build/pincut" --headless --level 2 --data-dir "$tmp/data" --input "$src/tests/scripts/rope_cut_swipes.json" \
  --trace "$trace" --exit-on level_clear --frames 1500

fail() { echo "rope scenario: $1"; grep -v '"event":"panel"' "$trace" | cut -c1-200; exit 1; }
line_of() { grep -n "$1" "$trace" | head -1 | cut -d: -f1; }

grep -q '"event":"stage_built".*"template":"stages/test/rope_stage0.json"' "$trace" ||
  fail "the first rope stage was not built"
if grep -q '"event":"error"' "$trace"; then fail "error lines in the trace"; fi

first_cut=$(line_of '"event":"cut"')
[ -n "$first_cut" ] || fail "no cut line"
sed -n "${first_cut}p" "$trace" | grep -q '"ropes":1' || fail "the first swipe did not cut exactly one rope"
first_knock=$(line_of '"event":"knock"')
first_clear=$(line_of '"event":"stage_clear"')
[ -n "$first_knock" ] && [ -n "$first_clear" ] || fail "no knock or no stage_clear"
((first_cut < first_knock && first_knock < first_clear)) || fail "cut, knock and stage_clear out of order"
sed -n "${first_clear}p" "$trace" | grep -q '"skipped":false' || fail "the stage was skipped, not cleared"
[ "$(sed -n "1,${first_clear}p" "$trace" | grep -c '"event":"knock"')" -ge 2 ] || fail "fewer than two pins knocked"

# The second stage: a ball on two ropes, both cut by one swipe.
grep -q '"event":"stage_built".*"template":"stages/test/rope_stage1.json"' "$trace" ||
  fail "the second rope stage did not slide in"
second_cut=$(grep -n '"event":"cut"' "$trace" | sed -n 2p | cut -d: -f1)
[ -n "$second_cut" ] || fail "no second cut line"
sed -n "${second_cut}p" "$trace" | grep -q '"ropes":2' || fail "the second swipe did not cut both ropes"
level_clear=$(line_of '"event":"level_clear"')
[ -n "$level_clear" ] && ((second_cut < level_clear)) || fail "the level did not clear after the second cut"
echo "rope scenario ok"
