#!/usr/bin/env bash
# The first stage of level 1 teaches the cut: one plain horizontal swipe through its rope clears it,
# at any height from just under the hook down to just over the ball. A swipe that passes over the
# hook touches nothing and the stage stays up.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The rope runs from its hook at y 12.5 down to the ball's top at about 5.6 (stages/normal/l00_s0.json).
run() {
  local height="$1" script="$tmp/swipe$1.json"
  python3 - "$height" "$script" <<'PY'
import json, sys
h = float(sys.argv[1])
json.dump([{"frame": 3, "phase": "down", "x": 540.0, "y": 120.0}, {"frame": 4, "phase": "up"},
           {"frame": 13, "phase": "down", "world": [-2.1, h]}, {"frame": 14, "phase": "move", "world": [0.0, h]},
           {"frame": 15, "phase": "move", "world": [2.1, h]}, {"frame": 16, "phase": "up"}], open(sys.argv[2], "w"))
PY
  "$build/pincut" --headless --level 0 --data-dir "$tmp/data$height" --input "$script" \
    --trace "$tmp/t$height.jsonl" --exit-on stage_clear --frames 900 >/dev/null 2>&1
}
export -f run
export build tmp
heights="12.3 11.5 10 8.5 7 6 5.7"
miss=13.4
printf '%s\n' $heights $miss | xargs -P 4 -I{} bash -c 'run {}'

failed=0
for h in $heights; do
  grep -q '"event":"stage_clear".*"skipped":false' "$tmp/t$h.jsonl" ||
    { echo "a swipe at height $h did not clear the first stage"; failed=1; }
  cuts=$(grep '"event":"cut"' "$tmp/t$h.jsonl" | sed 's/.*"ropes":\([0-9]*\).*/\1/' | tr '\n' ' ')
  [ "$cuts" = "1 " ] || { echo "a swipe at height $h cut ropes: '$cuts', not one cut of one rope"; failed=1; }
done
if grep -q '"event":"stage_clear"' "$tmp/t$miss.jsonl"; then
  echo "a swipe over the hook (height $miss) cleared the stage"; failed=1
fi
((failed == 0)) || exit 1
echo "first stage ok: one horizontal swipe clears it at every height along its rope"
