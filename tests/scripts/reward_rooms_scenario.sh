#!/usr/bin/env bash
# The reward rooms as a player meets them, from fresh data folders. The chest-key test stage played
# three times: the third level-clear screen leads into the chest room, three chests are opened, the
# room is left into the next level with the coins banked, and the next start holds no key. The
# lucky-box test stage: the room opens before the level-clear screen and the video opens the box.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export PINCUT_ASSETS="$build/test_assets"

fail() {
  echo "reward rooms scenario: $1"
  [ -n "${2:-}" ] && [ -f "$2" ] && grep -v '"event":"sound"' "$2" | cut -c1-200 | tail -30
  exit 1
}
field() { python3 -c "import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])" "$1" "$2"; }
# The stage's own script, then `taps` (frame offsets after the level clear, screen points).
with_taps() {
  python3 - "$1" "$2" "$3" "$4" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1]))
clear = int(sys.argv[3])
for offset, x, y in json.loads(sys.argv[4]):
    entries += [{"frame": clear + offset, "phase": "down", "x": x, "y": y},
                {"frame": clear + offset + 3, "phase": "up", "x": x, "y": y}]
json.dump(entries, open(sys.argv[2], "w"))
PY
}
play() { "$build/pincut" --headless --data-dir "$1" --stage "$2" --input "$3" --trace "$4" --frames "$5" >/dev/null 2>&1; }

stage=stages/test/gimmick_chestkey.json
script="$src/tests/scripts/gimmick/chestkey.json"
play "$tmp/probe" "$stage" "$script" "$tmp/probe.jsonl" 1500
clear=$(grep '"event":"level_clear"' "$tmp/probe.jsonl" | head -1)
[ -n "$clear" ] || fail "the chest-key stage is not cleared by its script" "$tmp/probe.jsonl"
# The level-clear screen comes 0.8 s (48 frames) after the knock that clears the level.
at=$(( $(field "$clear" frame) + 48 ))
# Next on the level-clear screen (540, 400), 200 frames after it came.
with_taps "$script" "$tmp/next.json" "$at" '[[200, 540, 400]]'
d="$tmp/d"
for run in 1 2; do
  play "$d" "$stage" "$tmp/next.json" "$tmp/run$run.jsonl" $((at + 300))
  grep -q '"event":"scene_loaded".*' "$tmp/run$run.jsonl" || fail "run $run did not play" "$tmp/run$run.jsonl"
  if grep -q '"room":"chest"' "$tmp/run$run.jsonl"; then fail "the chest room opened with fewer than three keys" "$tmp/run$run.jsonl"; fi
done
# The third key: Next leads into the chest room; after its show three chests are tapped, then No thanks.
with_taps "$script" "$tmp/room.json" "$at" \
  '[[200, 540, 400], [560, 240, 1060], [600, 540, 1060], [640, 840, 1060], [760, 540, 100]]'
t="$tmp/run3.jsonl"
play "$d" "$stage" "$tmp/room.json" "$t" $((at + 900))
if grep -q '"event":"error"' "$t"; then fail "error lines in the trace" "$t"; fi
grep -q '"event":"room","frame":[0-9]*,"room":"chest","shown":true' "$t" || fail "the third key did not open the chest room" "$t"
[ "$(grep -c '"event":"chest_open"' "$t")" = 3 ] || fail "three chests were not opened" "$t"
won=$(grep '"event":"chest_open"' "$t" | python3 -c "import json,sys; print(sum(json.loads(l)['coins'] for l in sys.stdin))")
room_line=$(grep -n '"room":"chest","shown":true' "$t" | head -1 | cut -d: -f1)
tail -n +"$room_line" "$t" | grep -q '"event":"scene_loaded"' || fail "leaving the room did not load the next level" "$t"
before=$(field "$(grep '"event":"payout"' "$t" | tail -1)" balance)
t4="$tmp/run4.jsonl"
"$build/pincut" --headless --data-dir "$d" --trace "$t4" --frames 3 >/dev/null 2>&1
[ "$(field "$(grep '"event":"wallet"' "$t4" | head -1)" balance)" = $((before + won)) ] ||
  fail "the $won coins of the room were not kept on top of $before" "$t4"
# No key is left: one more chest-key level ends without the chest room.
play "$d" "$stage" "$tmp/next.json" "$tmp/run5.jsonl" $((at + 300))
if grep -q '"room":"chest"' "$tmp/run5.jsonl"; then fail "keys were kept after the room" "$tmp/run5.jsonl"; fi

# The lucky box: the room comes before the level-clear screen. Declined (No thanks, 540, 200), it
# leads to the level-clear screen and the worn pin stays.
stage=stages/test/gimmick_luckybox.json
script="$src/tests/scripts/gimmick/luckybox.json"
play "$tmp/probe2" "$stage" "$script" "$tmp/probe2.jsonl" 1500
shown=$(grep '"room":"lucky_box","shown":true' "$tmp/probe2.jsonl" | head -1)
[ -n "$shown" ] || fail "the lucky box room did not open" "$tmp/probe2.jsonl"
at=$(field "$shown" frame)
with_taps "$script" "$tmp/box.json" "$at" '[[240, 540, 200]]'
t="$tmp/box.jsonl"
play "$tmp/b" "$stage" "$tmp/box.json" "$t" $((at + 300))
if grep -q '"event":"error"' "$t"; then fail "error lines in the lucky box run" "$t"; fi
grep -q '"action":"decline","event":"lucky_box"' "$t" || fail "No thanks did not decline the box" "$t"
box_line=$(grep -n '"event":"lucky_box"' "$t" | head -1 | cut -d: -f1)
tail -n +"$box_line" "$t" | grep -q '"panel":"LevelClear","shown":true' || fail "declining did not lead to the level-clear screen" "$t"
if grep -q '"action":"wear"' "$t"; then fail "a declined box changed the worn skin" "$t"; fi

# Opened: Open (540, 400) plays the placeholder rewarded video to its end, the box opens on a Pin2
# skin that is worn at once, OK (540, 340) leads to the level-clear screen and Next to the next
# level, whose pins wear the won skin; so do the pins of the next start.
with_taps "$script" "$tmp/open.json" "$at" '[[240, 540, 400]]'
t="$tmp/open.jsonl"
play "$tmp/o1" "$stage" "$tmp/open.json" "$t" $((at + 1200))
opened=$(grep '"action":"open","event":"lucky_box"' "$t" | head -1)
[ -n "$opened" ] || fail "the video did not open the box" "$t"
grep -q '"event":"ad_shown".*"key":"OpenBoxKey"' "$t" ||
  fail "the box opened without its rewarded video" "$t"
skin=$(field "$opened" skin)
[ "$skin" -ge 0 ] || fail "a fresh folder's box held no Pin2 skin" "$t"
grep -q "\"action\":\"wear\",\"color\":0,\"event\":\"skin\",.*\"group\":3,\"id\":$skin," "$t" ||
  fail "the won skin $skin was not worn" "$t"
ok=$(( $(field "$opened" frame) - at + 90 ))
with_taps "$script" "$tmp/ok.json" "$at" "[[240, 540, 400], [$ok, 540, 340]]"
play "$tmp/o2" "$stage" "$tmp/ok.json" "$t" $((at + ok + 300))
clear_line=$(grep '"panel":"LevelClear","shown":true' "$t" | head -1)
[ -n "$clear_line" ] || fail "OK did not lead to the level-clear screen" "$t"
next=$(( $(field "$clear_line" frame) - at + 200 ))
with_taps "$script" "$tmp/next2.json" "$at" "[[240, 540, 400], [$ok, 540, 340], [$next, 540, 400]]"
d="$tmp/o3"
play "$d" "$stage" "$tmp/next2.json" "$t" $((at + next + 200))
if grep -q '"event":"error"' "$t"; then fail "error lines in the opened box run" "$t"; fi
[ "$(grep -c '"event":"scene_loaded"' "$t")" = 2 ] || fail "the next level did not load after the box" "$t"
model() { field "$(grep '"event":"pin_model"' "$1" | tail -1)" model; }
default_model=$(model "$tmp/probe2.jsonl")
won_model=$(model "$t")
[ "$won_model" != "$default_model" ] || fail "the next level's pins still wear $default_model" "$t"
"$build/pincut" --headless --data-dir "$d" --trace "$tmp/again.jsonl" --frames 3 >/dev/null 2>&1
[ "$(model "$tmp/again.jsonl")" = "$won_model" ] || fail "the next start's pins do not wear $won_model" "$tmp/again.jsonl"
echo "reward rooms scenario ok ($won coins from the chests, Pin2 skin $skin from the box)"
