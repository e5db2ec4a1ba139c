#!/usr/bin/env bash
# The first level played from the title to its level clear with the solver's joined script: a tap
# starts play, each of the four stages is cut, its pins are knocked, the next stage slides in, and
# the level clears without an error line.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trace="$tmp/t.jsonl"

"$build/pincut" --headless --data-dir "$tmp/data" --input "$src/assets/stages/solutions/level0.json" \
  --trace "$trace" --exit-on level_clear --frames 4000 >/dev/null

fail() { echo "level 1 scenario: $1"; grep -v '"event":"panel"' "$trace" | cut -c1-200; exit 1; }
line_of() { grep -n "$1" "$trace" | head -1 | cut -d: -f1; }

grep -q '"event":"level_clear".*"level":0' "$trace" || fail "the level did not clear"
if grep -q '"event":"error"' "$trace"; then fail "error lines in the trace"; fi
title_hidden=$(line_of '"panel":"Title","shown":false')
[ -n "$title_hidden" ] || fail "the tap did not start play from the title"

# The four stages in order, each cut before it clears, none skipped.
prev=0
for k in 0 1 2 3; do
  built=$(line_of "\"event\":\"stage_built\".*\"template\":\"stages/normal/l00_s$k.json\"")
  clear=$(line_of "\"event\":\"stage_clear\".*\"stage_id\":$k,")
  [ -n "$built" ] && [ -n "$clear" ] || fail "stage $k was not built and cleared"
  cut=$(sed -n "${built},${clear}p" "$trace" | grep -c '"event":"cut".*"ropes":[1-9]' || true)
  [ "$cut" -ge 1 ] || fail "stage $k cleared without a cut"
  ((prev < built && built < clear)) || fail "stage $k out of order"
  sed -n "${clear}p" "$trace" | grep -q '"skipped":false' || fail "stage $k was skipped"
  prev=$clear
done
((title_hidden < $(line_of '"event":"cut".*"ropes":[1-9]'))) || fail "a rope was cut before play started"
# The pace: the first ball falls from its hook to the pins in about a second.
fall=$(python3 - "$trace" <<'PY'
import json, sys
cut = None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] == "cut" and e.get("ropes", 0) > 0 and cut is None:
        cut = e["time"]
    if e["event"] == "knock" and cut is not None:
        print("%.2f" % (e["time"] - cut))
        break
PY
)
[ -n "$fall" ] || fail "no knock after the first cut"
python3 -c "import sys; sys.exit(0 if 0.8 <= float(sys.argv[1]) <= 1.2 else 1)" "$fall" ||
  fail "the first ball took $fall s from the cut to the pins, not about a second"
echo "level 1 scenario ok"
