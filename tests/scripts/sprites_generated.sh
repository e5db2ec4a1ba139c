#!/usr/bin/env bash
# The shipped HUD sprites (rings, crown, finger) and reward sprites (keys, gift, glow) are what their
# scripts write.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for script in make_hud_icons.py make_reward_icons.py; do
  rm -f "$tmp"/*.png
  python3 "$src/assets/ui/sprites/$script" "$tmp"
  for f in "$tmp"/*.png; do
    cmp -s "$f" "$src/assets/ui/sprites/$(basename "$f")" ||
      { echo "assets/ui/sprites/$(basename "$f") is not what $script writes; run it again"; exit 1; }
  done
done
echo "generated sprites ok"
