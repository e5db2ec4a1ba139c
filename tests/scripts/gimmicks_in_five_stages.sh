#!/usr/bin/env bash
# Every gimmick the game has is met in at least five shipped stages (counted over the level tables by
# assets/stages/count_gimmicks.py), and the count reads the stages as they are built: a stage file
# given a gimmick it lacks raises that gimmick's count.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

count="$src/assets/stages/count_gimmicks.py"
python3 "$count" --min 5 >"$tmp/out.txt" || { cat "$tmp/out.txt"; echo "a gimmick is met in fewer than five stages"; exit 1; }
cat "$tmp/out.txt"

# The count itself: a copy of the tables with one stage given a wooden basket counts one more.
mkdir -p "$tmp/assets/levels" "$tmp/assets/stages/normal"
cp "$src"/assets/levels/*.json "$tmp/assets/levels/"
cp "$src"/assets/stages/normal/*.json "$tmp/assets/stages/normal/"
mkdir -p "$tmp/assets/stages/bonus" && cp "$src"/assets/stages/bonus/*.json "$tmp/assets/stages/bonus/"
before=$(python3 "$count" --assets "$tmp/assets" | awk '/^wooden basket/ {print $NF}')
python3 - "$tmp/assets/stages/normal/l00_s0.json" <<'PY'
import json, sys
path = sys.argv[1]
stage = json.load(open(path))
stage["children"].append({"name": "Gimmicks", "children": [
    {"template": "templates/gimmick/wooden_basket.json", "name": "Basket", "position": [0, 0, 0]}]})
json.dump(stage, open(path, "w"))
PY
after=$(python3 "$count" --assets "$tmp/assets" | awk '/^wooden basket/ {print $NF}')
[ "$after" = $((before + 1)) ] || { echo "the basket added to a stage was not counted ($before -> $after)"; exit 1; }
echo "gimmick coverage ok"
