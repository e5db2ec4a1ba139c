#!/usr/bin/env bash
# The shipped cross-promotion clips are what scripts/make_promo_clips.sh makes from the game as it
# is: made again here, every frame of each agrees with the committed clip (PSNR of at least 40 dB;
# the window's drawing may differ in a few pixels between machines), and each stays under 300 KB.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "promo clips: $1"; exit 1; }

bash "$src/scripts/make_promo_clips.sh" "$build" "$tmp/videos" >"$tmp/make.log" 2>&1 ||
  fail "the script failed: $(tail -5 "$tmp/make.log")"
shopt -s nullglob
made=("$tmp"/videos/*.mp4)
shipped=("$src"/assets/videos/*.mp4)
((${#made[@]} >= 2)) || fail "the script made ${#made[@]} clips"
[ "$(cd "$tmp/videos" && ls)" = "$(cd "$src/assets/videos" && ls -- *.mp4)" ] ||
  fail "the shipped clips are not the ones the script makes"
for clip in "${made[@]}"; do
  name=$(basename "$clip")
  size=$(stat -c %s "$src/assets/videos/$name")
  [ "$size" -lt 300000 ] || fail "$name is $size bytes"
  frames_made=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$clip")
  frames_shipped=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$src/assets/videos/$name")
  [ "$frames_made" = "$frames_shipped" ] || fail "$name: $frames_shipped frames shipped, the script makes $frames_made"
  # The worst frame's PSNR against the made clip ("inf" when identical).
  worst=$(ffmpeg -v error -i "$src/assets/videos/$name" -i "$clip" -lavfi "psnr=stats_file=-" -f null - 2>/dev/null |
    sed -n 's/.*psnr_avg:\([^ ]*\).*/\1/p' | sort -g | head -1)
  [ -n "$worst" ] || fail "$name: no frames compared"
  [ "$worst" = "inf" ] || python3 -c "import sys; sys.exit(0 if float('$worst') >= 40 else 1)" ||
    fail "$name differs from what the script makes (worst frame $worst dB)"
  echo "$name: $size bytes, $frames_made frames, worst frame PSNR $worst dB"
done
echo "promo clips ok"
