#!/usr/bin/env bash
# Pins nobody touches stay standing: the first stage of every level, left alone for ten seconds,
# knocks no pin (a pin that topples on its own would clear a stage the player never played).
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
levels=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levelInfoList']))" \
  "$src/assets/levels/NormalLevelTable.json")
for ((level = 0; level < levels; level++)); do
  "$build/pincut" --headless --data-dir "$tmp/data$level" --level "$level" --frames 600 --trace "$tmp/t$level.jsonl"
  if grep -q '"event":"knock"' "$tmp/t$level.jsonl"; then
    echo "level $((level + 1)): a pin fell with nothing touching it"
    grep '"event":"knock"' "$tmp/t$level.jsonl"
    exit 1
  fi
done
echo "pins stand untouched on $levels first stages"
