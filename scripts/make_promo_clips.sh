#!/usr/bin/env bash
# Makes the cross-promotion clips (assets/videos/*.mp4) from the game itself: each clip is a level
# played with its shipped solution, drawn in a window under Xvfb with one frame in six saved, then
# encoded with FFmpeg (H.264, 240 x 426, 10 frames a second, no sound; well under 300 KB each).
# Usage: scripts/make_promo_clips.sh [BUILD_DIR [OUT_DIR]]   (needs xvfb-run and ffmpeg)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$src/build}" && pwd)"
out="${2:-$src/assets/videos}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# name, level, first frame: each clip starts shortly before the first cut of its solution.
clips=("rope_rush 3 40" "cannon_pop 6 40" "pin_party 9 40")
for clip in "${clips[@]}"; do
  read -r name level first <<<"$clip"
  frames=$((first + 6 * 35))
  xvfb-run -a -s "-screen 0 1080x1920x24" "$build/pincut" --level "$level" --region US --data-dir "$tmp/$name" \
    --input "$src/assets/stages/solutions/level$level.json" --screenshot "$tmp/$name.png" --at "$first" \
    --screenshot-every 6 --frames "$frames" >"$tmp/$name.log" 2>&1 ||
    { echo "make_promo_clips: the run of level $level failed:"; tail -5 "$tmp/$name.log"; exit 1; }
  # One encoding thread: the same frames always give the same file.
  ffmpeg -loglevel error -y -framerate 10 -pattern_type glob -i "$tmp/$name-*.png" \
    -vf "scale=240:426:flags=lanczos,format=yuv420p" -c:v libx264 -preset veryslow -crf 30 -threads 1 \
    -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact -an "$out/$name.mp4"
  echo "$out/$name.mp4: $(stat -c %s "$out/$name.mp4") bytes"
done
