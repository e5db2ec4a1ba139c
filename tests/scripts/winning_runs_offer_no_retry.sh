#!/usr/bin/env bash
# A retry is never offered in a won position: each shipped level played with its shipped
# solution clears, and no retry is offered on the way - not while the pins of a stage are still
# falling, not while the view slides to the next stage, and not on the level-clear screen, which
# is left open for ten seconds after the last stage. The runs go four at a time. On the way the
# player collects chest keys and lucky boxes often enough for their rooms: from level 15 on, the
# chest room (three keys, one per level that holds one) opens at least once in every five levels and
# a lucky box is collected at least once in every eight.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

play() {
  local level="$1" script="$src/assets/stages/solutions/level$1.json"
  local last
  last=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[-1]["frame"])' "$script")
  "$build/pincut" --headless --level "$level" --data-dir "$tmp/data$level" --input "$script" \
    --trace "$tmp/t$level.jsonl" --frames $((last + 900)) >/dev/null 2>"$tmp/err$level" ||
    { echo "level $((level + 1)): the run failed"; cat "$tmp/err$level"; exit 1; }
}
export -f play
export build src tmp
levels=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levelInfoList']))" \
  "$src/assets/levels/NormalLevelTable.json")
seq 0 $((levels - 1)) | xargs -P 4 -I{} bash -c 'play {}'

failed=0
for level in $(seq 0 $((levels - 1))); do
  trace="$tmp/t$level.jsonl"
  if ! grep -q '"event":"level_clear"' "$trace"; then
    echo "level $((level + 1)): its solution did not clear it"; failed=1
  fi
  if grep -q '"event":"retry_offered"' "$trace"; then
    echo "level $((level + 1)): a retry was offered in a winning run:"
    grep -E '"event":"(retry_offered|stage_clear|stage_live|level_clear)"' "$trace" | cut -c1-120
    failed=1
  fi
done
python3 - "$tmp" "$levels" <<'PY' || failed=1
import json, sys
tmp, levels = sys.argv[1], int(sys.argv[2])
first = 14  # level 15, the first with pickups
key_levels, box_levels, rooms = [], [], []
keys = 0
for level in range(first, levels):
    items = set()
    for line in open("%s/t%d.jsonl" % (tmp, level)):
        e = json.loads(line)
        if e.get("event") == "gimmick" and e.get("action") == "pickup":
            items.add(e.get("item"))
    if "chest_key" in items:
        key_levels.append(level)
        keys += 1
        if keys == 3:
            rooms.append(level)
            keys = 0
    if "lucky_box" in items:
        box_levels.append(level)
bad = False
for span, met, what in ((5, rooms, "the chest room"), (8, box_levels, "a lucky box")):
    for start in range(first, levels - span + 1):
        if not any(start <= l < start + span for l in met):
            print("levels %d-%d: %s is never met (keys in %s, rooms after %s, boxes in %s)" % (
                start + 1, start + span, what, [l + 1 for l in key_levels], [l + 1 for l in rooms],
                [l + 1 for l in box_levels]))
            bad = True
            break
sys.exit(1 if bad else 0)
PY
((failed == 0)) || exit 1
echo "winning runs ok: $levels levels cleared, no retry offered"
