#!/usr/bin/env bash
# Level 1 played with its solution is heard and felt: a sound for every cut, every knocked pin and
# every cleared stage, music from the start, and a heavy pulse for the knocks. With sound effects
# switched off in the title's settings menu (stored for the next runs) nothing is heard, and the
# pulses stay.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
solution="$src/assets/stages/solutions/level0.json"
count() { grep -c "$1" "$2" || true; }
fail() { echo "sound and haptics: $1"; grep -E '"event":"(sound|vibrate|cut|knock|stage_clear)"' "${3:-/dev/null}" | cut -c1-160; exit 1; }

play() {
  "$build/pincut" --headless --data-dir "$tmp/data" --input "$solution" --trace "$1" \
    --exit-on level_clear --frames 4000 >/dev/null
}

on="$tmp/on.jsonl"
play "$on"
cuts=$(count '"event":"cut".*"ropes":[1-9]' "$on")
knocks=$(count '"event":"knock"' "$on")
clears=$(count '"event":"stage_clear"' "$on")
[ "$cuts" -ge 4 ] && [ "$knocks" -ge 10 ] || fail "the level was not played ($cuts cuts, $knocks knocks)" "$on"
[ "$(count '"clip":"cut","event":"sound","frame"' "$on")" -eq "$cuts" ] || fail "not one cut sound per cut" "$on"
[ "$(count '"clip":"knock","event":"sound"' "$on")" -ge "$knocks" ] || fail "a knock without its sound" "$on"
[ "$(count '"clip":"clear","event":"sound"' "$on")" -eq "$clears" ] || fail "not one clear sound per stage" "$on"
[ "$(count '"clip":"bgm","event":"sound","frame":1,"kind":"BGM"' "$on")" -ge 1 ] || fail "no music" "$on"
[ "$(count '"event":"vibrate","frame":[0-9]*,"kind":"ImpactHeavy","ms":40' "$on")" -ge "$knocks" ] ||
  fail "fewer heavy pulses than knocks" "$on"

# The gear (top left of the title), then the sound toggle that slides out below it.
cat >"$tmp/se_off.json" <<'JSON'
[{"frame": 20, "phase": "down", "x": 100, "y": 1730}, {"frame": 22, "phase": "up", "x": 100, "y": 1730},
 {"frame": 60, "phase": "down", "x": 100, "y": 1630}, {"frame": 62, "phase": "up", "x": 100, "y": 1630}]
JSON
"$build/pincut" --headless --data-dir "$tmp/data" --input "$tmp/se_off.json" --frames 120 --trace "$tmp/menu.jsonl" >/dev/null
if grep -q '"panel":"Title","shown":false' "$tmp/menu.jsonl"; then fail "a tap on the menu started play" "$tmp/menu.jsonl"; fi

off="$tmp/off.jsonl"
play "$off"
grep -q '"event":"level_clear"' "$off" || fail "the level did not clear with sound off" "$off"
[ "$(count '"event":"sound"' "$off")" -eq 0 ] || fail "sounds with sound effects off" "$off"
[ "$(count '"event":"vibrate".*"ImpactHeavy"' "$off")" -ge "$knocks" ] || fail "pulses lost with sound off" "$off"
echo "sound and haptics ok"
