#!/usr/bin/env bash
# The retry icon in the game panel's top-right corner: after a tap on the title, a tap on the icon
# rebuilds the first stage in place (a retry of stage 0, after its interstitial request), and
# neither tap reaches the cutter. Checked on the trace.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trace="$tmp/t.jsonl"

"$build/pincut" --headless --data-dir "$tmp/data" --input "$src/tests/scripts/retry_icon_taps.json" \
  --trace "$trace" --exit-on stage_live:2 --frames 200 >/dev/null

fail() { echo "retry icon scenario: $1"; grep -v '"event":"analytics"' "$trace" | cut -c1-200; exit 1; }
if grep -q '"event":"error"' "$trace"; then fail "error lines in the trace"; fi
events=$(grep -oE '"event":"(retry|stage_built|stage_live|cut)"' "$trace" | cut -d'"' -f4 | tr '\n' ' ')
[ "$events" = "stage_built stage_live retry stage_built stage_live " ] ||
  fail "expected the stage built, a retry and the stage built again, no cut; got: $events"
grep -q '"event":"retry".*"stage_id":0' "$trace" || fail "the retry was not of stage 0"
grep -q '"event":"ad_request".*"key":"Retry"' "$trace" || fail "no retry interstitial was requested"
echo "retry icon scenario ok"
