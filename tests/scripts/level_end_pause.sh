#!/usr/bin/env bash
# The knock that clears a level's last stage gets a moment of its own: the level-clear screen
# comes 0.8 s (48 frames) after it, while the stages before it went on at once.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/pincut" --headless --level 0 --data-dir "$tmp/data" --input "$src/assets/stages/solutions/level0.json" \
  --trace "$tmp/t.jsonl" --exit-on level_clear --frames 4000 >/dev/null 2>&1
clear=$(grep '"event":"level_clear"' "$tmp/t.jsonl" | head -1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["frame"])')
"$build/pincut" --headless --level 0 --data-dir "$tmp/data2" --input "$src/assets/stages/solutions/level0.json" \
  --trace "$tmp/t2.jsonl" --frames $((clear + 80)) >/dev/null 2>&1
shown=$(grep '"event":"panel".*"panel":"LevelClear","shown":true' "$tmp/t2.jsonl" | head -1 |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["frame"])')
[ $((shown - clear)) -ge 46 ] && [ $((shown - clear)) -le 50 ] ||
  { echo "the level-clear screen came $((shown - clear)) frames after the last knock, not 48"; exit 1; }
echo "level end pause ok"
