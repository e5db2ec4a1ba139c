#!/usr/bin/env bash
# The game killed at random moments around the end of a level (the clear, the payout, the tap on
# NEXT, the reload into the next level): each restart finds the state from before the level's end
# (this level, the coins from before) or from after it (the next level, the coins and the payout),
# never this level with its coins already paid, never the next level without them.
# KILLS (default 50) sets how many; JOBS (default 4) how many run at once.
set -euo pipefail
build="$1"
src="$2"
kills="${KILLS:-50}"
jobs="${JOBS:-4}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "kill test: $1"; exit 1; }
field() { python3 -c "import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])" "$1" "$2"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
wait_for() {  # wait_for PATTERN FILE PID: true once FILE has a line matching PATTERN
  for _ in $(seq 1 40000); do
    grep -q "$1" "$2" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.002
  done
  return 1
}
state() {  # "level balance" of a data folder, as the next start reads them
  "$build/pincut" --headless --data-dir "$1" --trace "$1.state.jsonl" --frames 2 >/dev/null 2>&1
  echo "$(field "$(grep '"event":"scene_loaded"' "$1.state.jsonl" | head -1)" level)" \
       "$(field "$(grep '"event":"wallet"' "$1.state.jsonl" | head -1)" balance)"
}

# Level 0 as the solver plays it, then a tap on NEXT once it is offered.
script="$src/assets/stages/solutions/level0.json"
"$build/pincut" --headless --level 0 --data-dir "$tmp/probe" --input "$script" --trace "$tmp/probe.jsonl" \
  --exit-on level_clear --frames 20000 >/dev/null 2>&1
clear_frame=$(field "$(grep '"event":"level_clear"' "$tmp/probe.jsonl" | head -1)" frame)
python3 - "$script" "$tmp/level.json" "$clear_frame" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1]))
tap = int(sys.argv[3]) + 260
entries += [{"frame": tap, "phase": "down", "x": 540, "y": 400}, {"frame": tap + 3, "phase": "up", "x": 540, "y": 400}]
json.dump(entries, open(sys.argv[2], "w"))
PY

# One whole run: the state before and after the level's end, and how long (wall time) the window
# from the clear to the reload into the next level lasts.
read -r level0 before < <(state "$tmp/fresh")
"$build/pincut" --headless --level 0 --data-dir "$tmp/whole" --input "$tmp/level.json" --trace "$tmp/whole.jsonl" \
  --exit-on scene_loaded:2 --frames 20000 >/dev/null 2>&1 &
pid=$!
wait_for '"event":"level_clear"' "$tmp/whole.jsonl" $pid || fail "level 0 does not clear"
start=$(now_ms)
wait_for '"event":"scene_loaded".*"level":1' "$tmp/whole.jsonl" $pid || fail "NEXT does not lead to level 1"
window=$(($(now_ms) - start + 500))
wait $pid || true
earned=$(field "$(grep '"event":"payout"' "$tmp/whole.jsonl" | head -1)" coins)
[ "$earned" -gt 0 ] || fail "level 0 pays no coins, so a second payout would not show"
read -r level1 after < <(state "$tmp/whole")
[ "$level0 $before" = "0 $before" ] && [ "$level1 $after" = "1 $((before + earned))" ] ||
  fail "an uninterrupted level end goes from '0 $before' to '$level1 $after', not to '1 $((before + earned))'"

one_kill() {  # one_kill N: plays into the window, kills at a random moment, checks the restart
  local d="$tmp/k$1" pid delay got
  "$build/pincut" --headless --level 0 --data-dir "$d" --input "$tmp/level.json" --trace "$d.jsonl" \
    --frames 20000 >/dev/null 2>&1 &
  pid=$!
  wait_for '"event":"level_clear"' "$d.jsonl" $pid || { echo "k$1: no level_clear"; return 1; }
  delay=$(((RANDOM * 32768 + RANDOM) % window))
  sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
  kill -9 $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  got=$(state "$d")
  if [ "$got" != "0 $before" ] && [ "$got" != "1 $((before + earned))" ]; then
    echo "k$1: killed $delay ms after level_clear, the restart shows level and coins '$got'" \
         "(expected '0 $before' or '1 $((before + earned))')"
    grep -v '"event":"panel"' "$d.jsonl" | tail -5 | cut -c1-200
    return 1
  fi
  # Where the killed run was, by the last line of its trace: cleared, paid, gone on, reloaded.
  local phase=cleared
  grep -q '"event":"payout"' "$d.jsonl" && phase=paid
  grep -q '"event":"ad_request".*"key":"LevelClear' "$d.jsonl" && phase=next
  grep -q '"event":"scene_loaded".*"level":1' "$d.jsonl" && phase=reloaded
  echo "$got $phase" >"$d.result"
  rm -rf "$d" "$d.jsonl" "$d.state.jsonl"
}

failed=0
for ((i = 0; i < kills; i += jobs)); do
  pids=()
  for ((j = i; j < i + jobs && j < kills; ++j)); do one_kill $j & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || failed=$((failed + 1)); done
done
[ "$failed" = 0 ] || fail "$failed of $kills kills left a state between the level's start and its end"
count() { cat "$tmp"/k*.result | grep -c "$1" || true; }
echo "kill test ok: $kills kills in a ${window} ms window after the clear; restarts before the level's end:" \
     "$(count "^0 "), after it: $(count "^1 "); killed after the clear: $(count " cleared$")," \
     "after the payout: $(count " paid$"), after NEXT: $(count " next$"), after the reload: $(count " reloaded$")"
