#!/usr/bin/env bash
# A rope stage played headless by a swipe: level 4 opens with a ball on two ropes; a tap starts play,
# then one swipe cuts both, the ball falls on the pins, they are knocked and the stage clears; the
# next stage slides in. Checked on the trace, in order.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trace="$tmp/t.jsonl"

# Level number 3 (shown as 4) starts with a ball on two ropes.
"$build/pincut" --headless --level 3 --data-dir "$tmp/data" --input "$src/tests/scripts/rope_cut_swipes.json" \
  --trace "$trace" --exit-on stage_live:2 --frames 1500

fail() { echo "rope scenario: $1"; grep -v '"event":"panel"' "$trace" | cut -c1-200; exit 1; }
line_of() { grep -n "$1" "$trace" | head -1 | cut -d: -f1; }

grep -q '"event":"stage_built".*"template":"stages/normal/l03_s0.json"' "$trace" ||
  fail "the stage with a ball on two ropes was not built"
if grep -q '"event":"error"' "$trace"; then fail "error lines in the trace"; fi

first_cut=$(line_of '"event":"cut".*"ropes":[1-9]')
[ -n "$first_cut" ] || fail "no cut line"
sed -n "${first_cut}p" "$trace" | grep -q '"ropes":2' || fail "the swipe did not cut both ropes"
first_knock=$(line_of '"event":"knock"')
first_clear=$(line_of '"event":"stage_clear"')
[ -n "$first_knock" ] && [ -n "$first_clear" ] || fail "no knock or no stage_clear"
((first_cut < first_knock && first_knock < first_clear)) || fail "cut, knock and stage_clear out of order"
sed -n "${first_clear}p" "$trace" | grep -q '"skipped":false' || fail "the stage was skipped, not cleared"
[ "$(sed -n "1,${first_clear}p" "$trace" | grep -c '"event":"knock"')" -ge 2 ] || fail "fewer than two pins knocked"
grep -q '"event":"stage_built".*"template":"stages/normal/l03_s1.json"' "$trace" ||
  fail "the next stage did not slide in"
echo "rope scenario ok"
