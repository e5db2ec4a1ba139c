#!/usr/bin/env bash
# The garage as a player meets it, from a fresh data folder with 300 coins on the second level: the
# garage button opens it, a random unlock costs 200 coins and wins a ball skin, which is worn at once
# by the stage's balls and still worn, with the coins spent, when the game starts again.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "garage scenario: $1"
  [ -n "${2:-}" ] && [ -f "$2" ] && grep -v '"event":"sound"' "$2" | cut -c1-200 | tail -30
  exit 1
}
# Screen points (origin bottom left, 1080 x 1920): the garage button, the random unlock, back.
cat > "$tmp/taps.json" <<'TAPS'
[ {"frame": 30, "phase": "down", "x": 170, "y": 1730}, {"frame": 33, "phase": "up", "x": 170, "y": 1730},
  {"frame": 70, "phase": "down", "x": 290, "y": 190}, {"frame": 73, "phase": "up", "x": 290, "y": 190},
  {"frame": 300, "phase": "down", "x": 130, "y": 1810}, {"frame": 303, "phase": "up", "x": 130, "y": 1810} ]
TAPS
d="$tmp/d"
t="$tmp/t.jsonl"
"$build/pincut" --headless --level 1 --coins 300 --data-dir "$d" --input "$tmp/taps.json" --trace "$t" \
  --frames 340 >/dev/null 2>&1 || fail "the run failed" "$t"
if grep -q '"event":"error"' "$t"; then fail "error lines in the trace" "$t"; fi
grep -q '"event":"panel","frame":[0-9]*,"panel":"Shop","shown":true' "$t" || fail "the garage did not open" "$t"
won=$(grep '"action":"random_unlock"' "$t" | head -1)
[ -n "$won" ] || fail "no random unlock" "$t"
id=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['id'])" "$won")
grep -q "\"action\":\"unlock\".*\"id\":$id,\"kind\":\"ball\"" "$t" || fail "the won skin $id was not unlocked" "$t"
grep -q "\"action\":\"wear\".*\"id\":$id,\"kind\":\"ball\"" "$t" || fail "the won skin $id is not worn" "$t"
grep -q '"panel":"Shop","shown":false' "$t" || fail "back did not close the garage" "$t"
model=$(python3 -c "
import json,sys
table = json.load(open(sys.argv[1] + '/assets/skins/BallSkinTable.json'))
print([s for s in table['skinList'] if s['id'] == int(sys.argv[2])][0]['skins'][0])" "$src" "$id")
wear_line=$(grep -n '"action":"wear"' "$t" | head -1 | cut -d: -f1)
tail -n +"$wear_line" "$t" | grep -q "\"event\":\"ball_model\".*\"model\":\"$model\"" ||
  fail "the stage's balls do not wear $model" "$t"

# The next start: 100 coins left, and the balls of the stage wear the won skin from the start.
t2="$tmp/t2.jsonl"
"$build/pincut" --headless --data-dir "$d" --trace "$t2" --frames 5 >/dev/null 2>&1 || fail "the second run failed" "$t2"
grep '"event":"wallet"' "$t2" | head -1 | grep -q '"balance":100' || fail "the random unlock did not cost 200 coins" "$t2"
grep '"event":"ball_model"' "$t2" | head -1 | grep -q "\"model\":\"$model\"" || fail "the won skin is not worn after a restart" "$t2"
if grep '"event":"ball_model"' "$t2" | grep -vq "\"model\":\"$model\""; then fail "a ball wears another skin" "$t2"; fi
echo "garage scenario ok (won ball skin $id)"
