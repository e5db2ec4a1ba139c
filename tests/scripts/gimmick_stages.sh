#!/usr/bin/env bash
# Each gimmick test stage played headless with its pointer script (tests/scripts/gimmick/): the
# gimmicks act in the order the stage is built for, each "gimmick" line before the knocks it causes,
# and the stage clears with no error.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# family: the gimmick lines ("Type:action") expected in this order, the last of them before the
# first knock. Lines that must follow the cut are marked after it with a "|" step.
declare -A expect=(
  [blocks]="| WoodenBox:break"
  [explosion]="| ExplosionBox:explode"
  [cannon]="RhythmCannonObj:fire | RhythmCannonObj:fire"
  [puncher]="PuncherObj:punch | PuncherObj:punch"
  [pipe]="| ClayPipeObj:warp"
  [spring]="| Spring:bounce"
  [slider]="SliderObj:reverse |"
  [cage]="Cage:lock |"
  [switch]="| SwitchButton:switch DisappearWall:vanish"
  [vehicle]="| Vehicle:ride Vehicle:leave"
  [luckybox]="| LuckyBoxObj:pickup"
  [chestkey]="| ChestKeyObj:pickup"
  [wind]="| WindEffect:blow"
  [balloon]="Balloon:lift |"
  [soft_box]="SoftBox:slice |"
  [straight_rope]="|"
  [rubber_rope]="|"
)
families="${GIMMICK_FAMILIES:-blocks explosion cannon puncher pipe spring slider cage switch vehicle luckybox chestkey wind balloon soft_box straight_rope rubber_rope}"

python3 "$src/tests/assets/stages/test/make_gimmick_stages.py" --check

# A stage that does not load is refused before the game starts, naming the file.
if "$build/pincut" --headless --stage stages/test/no_such_stage.json --data-dir "$tmp/none" --frames 5 \
  >/dev/null 2>"$tmp/err.txt"; then
  echo "gimmick scenario: a missing stage was played"; exit 1
fi
grep -q "no_such_stage" "$tmp/err.txt" || { echo "gimmick scenario: the refusal does not name the stage"; exit 1; }

fail() { echo "gimmick scenario $1: $2"; grep -v '"event":"panel"' "$3" | cut -c1-200 | tail -40; exit 1; }

for family in $families; do
  t="$tmp/$family.jsonl"
  "$build/pincut" --headless --stage "stages/test/gimmick_$family.json" --data-dir "$tmp/$family" \
    --input "$src/tests/scripts/gimmick/$family.json" --trace "$t" --exit-on stage_clear --frames 3000 >/dev/null
  if grep -q '"event":"error"' "$t"; then fail "$family" "error lines in the trace" "$t"; fi
  grep -q "\"template\":\"stages/test/gimmick_$family.json\"" "$t" || fail "$family" "the stage was not built" "$t"
  clear=$(grep -n '"event":"stage_clear"' "$t" | head -1 | cut -d: -f1)
  [ -n "$clear" ] || fail "$family" "the stage did not clear" "$t"
  sed -n "${clear}p" "$t" | grep -q '"skipped":false' || fail "$family" "the stage was skipped, not cleared" "$t"
  cut_line=$(grep -n '"event":"cut".*"ropes":[1-9]' "$t" | head -1 | cut -d: -f1)
  [ -n "$cut_line" ] || fail "$family" "the script cut no rope" "$t"
  first_knock=$(grep -n '"event":"knock"' "$t" | head -1 | cut -d: -f1)
  at=0
  for step in ${expect[$family]}; do
    if [ "$step" = "|" ]; then
      ((at < cut_line)) || fail "$family" "the gimmick lines before the cut came after it" "$t"
      at=$cut_line
      continue
    fi
    type="${step%%:*}"
    action="${step#*:}"
    line=$(grep -n "\"event\":\"gimmick\"" "$t" | grep "\"type\":\"$type\"" | grep "\"action\":\"$action\"" |
      awk -F: -v after="$at" '$1 > after { print $1; exit }')
    [ -n "$line" ] || fail "$family" "no $type $action after line $at" "$t"
    at=$line
  done
  ((at < first_knock)) || fail "$family" "the last gimmick line comes after the first knock" "$t"
  echo "gimmick scenario $family ok"
done
