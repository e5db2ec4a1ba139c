#!/usr/bin/env bash
# The retry button played headless: level 5 opens with a swinging ball; its rope is cut at the wrong
# moment, so the ball misses the pins and comes to rest, and the retry button is offered; a tap on it
# rebuilds the stage. Twice, and the retry is offered again after each rebuild. Checked on the
# trace, in order, with no error lines.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trace="$tmp/t.jsonl"

"$build/pincut" --headless --level 4 --data-dir "$tmp/data" --input "$src/tests/scripts/retry_twice_swipes.json" \
  --trace "$trace" --exit-on retry_offered:3 --frames 1700

fail() { echo "retry scenario: $1"; grep -v '"event":"analytics"' "$trace" | cut -c1-200; exit 1; }
if grep -q '"event":"error"' "$trace"; then fail "error lines in the trace"; fi
grep -q '"event":"panel".*"panel":"Title".*"shown":false' "$trace" || fail "the title did not hide"
events=$(grep -oE '"event":"(retry_offered|retry|stage_clear)"' "$trace" | cut -d'"' -f4 | tr '\n' ' ')
[ "$events" = "retry_offered retry retry_offered retry retry_offered " ] ||
  fail "expected an offer and a retry twice and a third offer; got: $events"
echo "retry scenario ok"
