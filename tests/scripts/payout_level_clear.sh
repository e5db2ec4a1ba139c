#!/usr/bin/env bash
# A whole level played headless to its level-clear screen: the payout banks the level's coins, the
# script taps the next button and the scene reloads into the next level. A second run with the same
# data folder starts there with the coins kept; runs killed during the payout lose no banked coin;
# the preference store shows neither a key nor a value in plain text.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "payout scenario: $1"
  [ -n "${2:-}" ] && [ -f "$2" ] && grep -v '"event":"panel"' "$2" | cut -c1-200 | tail -40
  exit 1
}
field() { python3 -c "import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])" "$1" "$2"; }
line_of() { grep -n "$1" "$2" | head -1 | cut -d: -f1; }

# The solver's script for the first level (its stages joined, from the title). Until one is
# shipped, the rope level of the test table stands in.
level=0
script=""
for f in assets/stages/solutions/level0.json assets/solutions/level0.json tests/scripts/level0.json; do
  if [ -f "$src/$f" ]; then script="$src/$f"; break; fi
done
if [ -z "$script" ]; then
  grep -q 'stages/test/rope_stage0.json' "$src/assets/levels/NormalLevelTable.json" ||
    fail "no script for a whole level (assets/stages/solutions/level0.json)"
  level=2
  script="$src/tests/scripts/rope_cut_swipes.json"
fi
run() { "$build/pincut" --headless --level "$level" "$@" >/dev/null 2>&1; }

# Where the level clears, then the same script with a tap on the next button once it is offered
# (4.1 s later: a 0.8 s pause on the last knock, then 3.3 s of payout; the button sits 560 units below the middle of the 1080 x 1920 screen).
run --data-dir "$tmp/probe" --input "$script" --trace "$tmp/probe.jsonl" --exit-on level_clear --frames 20000
clear_line=$(grep '"event":"level_clear"' "$tmp/probe.jsonl" | head -1)
[ -n "$clear_line" ] || fail "the script does not clear level $level" "$tmp/probe.jsonl"
clear_frame=$(field "$clear_line" frame)
python3 - "$script" "$tmp/level.json" "$clear_frame" <<'EOF'
import json, sys
entries = json.load(open(sys.argv[1]))
tap = int(sys.argv[3]) + 260
entries += [{"frame": tap, "phase": "down", "x": 540, "y": 400}, {"frame": tap + 3, "phase": "up", "x": 540, "y": 400}]
json.dump(entries, open(sys.argv[2], "w"))
EOF

d="$tmp/d"
t="$tmp/t.jsonl"
run --data-dir "$d" --input "$tmp/level.json" --trace "$t" --exit-on scene_loaded:2 --frames 20000
if grep -q '"event":"error"' "$t"; then fail "error lines in the trace" "$t"; fi
clear=$(line_of '"event":"level_clear"' "$t")
payout=$(line_of '"event":"payout"' "$t")
advert=$(line_of '"event":"ad_request".*"key":"LevelClear' "$t")
[ -n "$clear" ] && [ -n "$payout" ] && [ -n "$advert" ] || fail "no level_clear, payout or level-clear advert" "$t"
[ "$(grep -c '"event":"scene_loaded"' "$t")" = 2 ] || fail "the scene did not reload" "$t"
reload=$(grep -n '"event":"scene_loaded"' "$t" | sed -n 2p | cut -d: -f1)
((clear < payout && payout < advert && advert < reload)) || fail "level_clear, payout, advert and reload out of order" "$t"
sed -n "${reload}p" "$t" | grep -q "\"level\":$((level + 1))" || fail "the reload is not level $((level + 1))" "$t"
earned=$(field "$(sed -n "${payout}p" "$t")" coins)
balance=$(field "$(sed -n "${payout}p" "$t")" balance)
start_balance=$(field "$(grep '"event":"wallet"' "$t" | head -1)" balance)
[ "$balance" = $((start_balance + earned)) ] || fail "the payout banked $balance, not $start_balance + $earned" "$t"

# The store shows no key and no record in plain text.
for f in "$d"/prefs.sqlite3*; do
  for word in CurrentLevel VirtualCoin UserData ChestKeyCount IsShowGarage IsBonusStage Current; do
    if strings "$f" | grep -q "$word"; then fail "'$word' is readable in $(basename "$f")"; fi
  done
  if strings "$f" | grep -q '{"'; then fail "a plain record is readable in $(basename "$f")"; fi
done

# The next run starts at the next level with the coins kept.
t2="$tmp/t2.jsonl"
"$build/pincut" --headless --data-dir "$d" --trace "$t2" --frames 30 >/dev/null 2>&1
grep '"event":"scene_loaded"' "$t2" | head -1 | grep -q "\"level\":$((level + 1))" || fail "the next run is not at level $((level + 1))" "$t2"
[ "$(field "$(grep '"event":"wallet"' "$t2" | head -1)" balance)" = "$balance" ] || fail "the coins were not kept" "$t2"

# Killed at moments of the payout (the level played again over the banked coins): the next run
# holds the coins banked before, or those and the level's payout, never less and nothing between.
for delay in 0 0.002 0.005 0.01 0.02 0.04 0.08 0.15; do
  k="$tmp/k$delay"
  cp -r "$d" "$k"
  "$build/pincut" --headless --level "$level" --data-dir "$k" --input "$tmp/level.json" --trace "$k.jsonl" \
    --frames 20000 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 2000); do
    grep -q '"event":"level_clear"' "$k.jsonl" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.005
  done
  sleep "$delay"
  kill -9 $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  "$build/pincut" --headless --data-dir "$k" --trace "$k.after.jsonl" --frames 2 >/dev/null 2>&1
  after=$(field "$(grep '"event":"wallet"' "$k.after.jsonl" | head -1)" balance)
  [ "$after" = "$balance" ] || [ "$after" = $((balance + earned)) ] ||
    fail "killed $delay s after level_clear: $after coins, expected $balance or $((balance + earned))" "$k.jsonl"
done
echo "payout scenario ok (level $level, $earned coins)"
