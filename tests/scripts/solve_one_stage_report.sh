#!/usr/bin/env bash
# For level designers: one stage file solved alone with its plan printed, its difficulty measured,
# and a file with a bad field refused by the solver and the game with the file and the field named.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Level 1's first stage: one swipe anywhere along its rope, at any moment, clears it.
"$build/pincut-solve" --stage stages/normal/l00_s0.json --report "$tmp/report.json" --out "$tmp/out" \
  --jobs 6 >"$tmp/out.txt" 2>"$tmp/err.txt" || { cat "$tmp/out.txt" "$tmp/err.txt"; echo "the stage was not solved"; exit 1; }
grep -q '^stages/normal/l00_s0.json  *solved' "$tmp/out.txt" || { cat "$tmp/out.txt"; echo "no solved line"; exit 1; }
grep -q '^plan: Rope0@' "$tmp/out.txt" || { cat "$tmp/out.txt"; echo "no plan printed"; exit 1; }
grep -Eq '^  frame [0-9]+ down at \(' "$tmp/out.txt" || { cat "$tmp/out.txt"; echo "no swipe printed"; exit 1; }
python3 - "$tmp/report.json" <<'PY' || exit 1
import json, sys
r = json.load(open(sys.argv[1]))
[stage] = r["stages"]
assert stage["template"] == "stages/normal/l00_s0.json", stage
assert stage["plans"] > 0 and stage["winningPlans"] == stage["plans"], stage
assert stage["winningShare"] == 1.0, stage
# Every wait the solver tries wins: the window spans them all (four seconds).
assert stage["timingWindowSeconds"] >= 4.0, stage
[level] = r["levels"]
assert level["winningShare"] == 1.0 and level["stages"] == 1, level
PY

# Bad stage files under an asset folder of their own: a position that is no position, and a rope
# with more nodes than a stage may hold (building it would stall the game). Each is refused by the
# solver and the game before any play, naming the file and the field.
mkdir -p "$tmp/assets/stages"
for entry in "$src"/assets/*; do [ "$(basename "$entry")" = stages ] || ln -s "$entry" "$tmp/assets/"; done
for entry in "$src"/assets/stages/*; do ln -s "$entry" "$tmp/assets/stages/$(basename "$entry")"; done
mkdir -p "$tmp/assets/stages/mine"
python3 - "$src/assets/stages/normal/l00_s1.json" "$tmp/assets/stages/mine" <<'PY'
import json, sys
t = json.load(open(sys.argv[1]))
t["children"][0]["children"][0]["position"] = "up high"
json.dump(t, open(sys.argv[2] + "/position.json", "w"))

t = json.load(open(sys.argv[1]))
def first_rope(node, path):
    for c, comp in enumerate(node.get("components", [])):
        if "hangTargetTrans" in comp.get("fields", {}):
            comp["fields"]["addNodePoint"] = 500
            return "%s%scomponents[%d](%s).fields.hangTargetTrans" % (path, "." if path else "", c, comp["type"])
    for i, kid in enumerate(node.get("children", [])):
        found = first_rope(kid, "%s%schildren[%d]" % (path, "." if path else "", i))
        if found: return found
field = first_rope(t, "")
json.dump(t, open(sys.argv[2] + "/rope.json", "w"))
with open(sys.argv[2] + "/fields.txt", "w") as f:
    f.write("position children[0].children[0].position\n")
    f.write("rope %s: the rope needs too many nodes\n" % field)
PY
while read -r name field; do
  file="stages/mine/$name.json"
  if PINCUT_ASSETS="$tmp/assets" "$build/pincut-solve" --stage "$file" --out "$tmp/bad" >"$tmp/bad.txt" 2>&1; then
    cat "$tmp/bad.txt"; echo "$name: the solver took a bad stage file"; exit 1
  fi
  grep -qF "$file: $field" "$tmp/bad.txt" || { cat "$tmp/bad.txt"; echo "$name: the solver's error names no field"; exit 1; }
  if grep -q "solved" "$tmp/bad.txt"; then cat "$tmp/bad.txt"; echo "$name: the solver played a bad file"; exit 1; fi
  status=0
  PINCUT_ASSETS="$tmp/assets" "$build/pincut" --headless --stage "$file" --frames 30 \
    --data-dir "$tmp/data" >"$tmp/game.txt" 2>&1 || status=$?
  [ "$status" = 2 ] || { cat "$tmp/game.txt"; echo "$name: the game ran a bad stage file (exit $status)"; exit 1; }
  grep -qF "pincut: --stage: $file: $field" "$tmp/game.txt" ||
    { cat "$tmp/game.txt"; echo "$name: the game's error names no field"; exit 1; }
done <"$tmp/assets/stages/mine/fields.txt"
echo "one stage ok"
