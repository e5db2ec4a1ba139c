#!/usr/bin/env bash
# The solver plays gimmick test stages, which are in no level table, alone: it finds a cut timed to a
# sliding roof and to a boxing glove's punch, one dropped onto a moving cart, one whose switch
# opens the way for a second ball, and a slice through the soft plank over the pins.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/pincut-solve" stages/test/gimmick_slider.json stages/test/gimmick_puncher.json \
  stages/test/gimmick_vehicle.json stages/test/gimmick_switch.json stages/test/gimmick_soft_box.json --max-cuts 1 \
  --out "$tmp/out" >"$tmp/out.txt" || { cat "$tmp/out.txt"; echo "the solver failed"; exit 1; }
cat "$tmp/out.txt"
for stage in gimmick_slider gimmick_puncher gimmick_vehicle gimmick_switch gimmick_soft_box; do
  grep -q "^stages/test/$stage.json  *solved" "$tmp/out.txt" || { echo "$stage was not solved"; exit 1; }
  [ -s "$tmp/out/stages/test_$stage.json" ] || { echo "no solution written for $stage"; exit 1; }
done
# A stage played alone writes no whole-level script that could be taken for level 1's.
[ ! -e "$tmp/out/level0.json" ] || { echo "a lone stage wrote a level script"; exit 1; }
echo "gimmick stages solved"
