#!/usr/bin/env bash
# The shipped sound clips, settings icons, coin and stage textures are what their scripts write.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$src/assets/sounds/make_sounds.py" "$tmp/sounds"
python3 "$src/assets/ui/sprites/make_setting_icons.py" "$tmp/sprites"
python3 "$src/assets/ui/sprites/make_coin.py" "$tmp/sprites"
python3 "$src/assets/textures/world/make_world_textures.py" "$tmp/world"
for f in "$tmp"/sounds/*.wav; do
  cmp -s "$f" "$src/assets/sounds/$(basename "$f")" ||
    { echo "assets/sounds/$(basename "$f") is not what make_sounds.py writes; run it again"; exit 1; }
done
for f in "$tmp"/sprites/*.png; do
  cmp -s "$f" "$src/assets/ui/sprites/$(basename "$f")" ||
    { echo "assets/ui/sprites/$(basename "$f") is not what its script (make_setting_icons.py or make_coin.py) writes; run it again"; exit 1; }
done
for f in "$tmp"/world/*.png; do
  cmp -s "$f" "$src/assets/textures/world/$(basename "$f")" ||
    { echo "assets/textures/world/$(basename "$f") is not what make_world_textures.py writes; run it again"; exit 1; }
done
echo "generated sounds, icons and textures ok"
