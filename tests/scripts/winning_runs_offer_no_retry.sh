#!/usr/bin/env bash
# A retry is never offered in a won position: each shipped level played with its shipped
# solution clears, and no retry is offered on the way - not while the pins of a stage are still
# falling, not while the view slides to the next stage, and not on the level-clear screen, which
# is left open for ten seconds after the last stage. The runs go four at a time.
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
((failed == 0)) || exit 1
echo "winning runs ok: $levels levels cleared, no retry offered"
