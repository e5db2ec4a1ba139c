#!/usr/bin/env bash
# Gimmick levels played with their kept solutions to the level clear (the first two, level 30, level
# 40, the two levels of the last gimmicks and the last): every stage is built, cleared and not
# skipped, and the gimmicks each level is about act on the way.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

table="$src/assets/levels/NormalLevelTable.json"
# The table index of the level whose first stage is the named one (levels move as earlier ones are added).
index_of() {
  python3 -c 'import json, sys
for i, l in enumerate(json.load(open(sys.argv[1]))["levelInfoList"]):
    if l["stageList"][0] == "stages/normal/%s.json" % sys.argv[2]: print(i)' "$table" "$1"
}

failed=0
check() {
  local level="$1"; shift
  local trace="$tmp/t$level.jsonl" script="$src/assets/stages/solutions/level$level.json"
  "$build/pincut" --headless --level "$level" --data-dir "$tmp/data$level" --input "$script" \
    --trace "$trace" --exit-on level_clear --frames 8000 >/dev/null
  local name="level $((level + 1))"
  grep -q "\"event\":\"level_clear\".*\"level\":$level[,}]" "$trace" || { echo "$name did not clear"; failed=1; return; }
  if grep -q '"event":"error"' "$trace"; then echo "$name: error lines in the trace"; failed=1; fi
  local k id stage
  for k in 0 1 2 3; do
    stage=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["levelInfoList"][int(sys.argv[2])]["stageList"][int(sys.argv[3])])' \
      "$table" "$level" "$k")
    id=$(grep "\"event\":\"stage_built\".*\"template\":\"$stage\"" "$trace" |
      head -1 | sed 's/.*"stage_id":\([0-9]*\).*/\1/')
    [ -n "$id" ] || { echo "$name: stage $k was not built"; failed=1; continue; }
    grep -q "\"event\":\"stage_clear\".*\"skipped\":false,\"stage_id\":$id[,}]" "$trace" ||
      { echo "$name: stage $k was not cleared by play"; failed=1; }
  done
  for action in "$@"; do
    grep -q "\"action\":\"$action\",\"event\":\"gimmick\"" "$trace" || { echo "$name: no gimmick $action"; failed=1; }
  done
}

check 12 break bounce explode
check 13 bounce warp explode
check 14 reverse break pickup fire
check 15 pickup ride switch vanish warp
check 16 slice
check 19 lift blow pickup reverse
# Levels 30 and 40, found by their first stages.
check "$(index_of l29_s0)" explode break warp bounce pickup
check "$(index_of l39_s0)" lock break warp switch vanish explode lift punch pickup
# Levels 41 and 42 bring in the last gimmicks one by one, and the last level.
check "$(index_of l40_s1)" break pickup fire tie
check "$(index_of l41_s3)" break pickup release bounce
check "$(index_of l45_s3)" fire release tie break pickup
((failed == 0)) || exit 1
echo "gimmick levels ok"
