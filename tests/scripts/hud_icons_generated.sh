#!/usr/bin/env bash
# The shipped HUD sprites are what their script writes.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$src/assets/ui/sprites/make_hud_icons.py" "$tmp"
for f in "$tmp"/*.png; do
  cmp -s "$f" "$src/assets/ui/sprites/$(basename "$f")" ||
    { echo "assets/ui/sprites/$(basename "$f") is not what make_hud_icons.py writes; run it again"; exit 1; }
done
echo "generated HUD sprites ok"
