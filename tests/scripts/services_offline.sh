#!/usr/bin/env bash
# The outside services never hold up play: with the analytics collector and the remote
# configuration pointing at a server that accepts connections and never answers, level 1 plays
# with its solution as it does with no services configured, and the trace shows the consent
# decision, the analytics events and the remote configuration's time-out.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "services offline: $1"; exit 1; }

# A server that takes connections and never answers.
python3 - "$tmp/port" <<'PY' &
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(64)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
held = []
while True:
    c, _ = s.accept()
    held.append(c)
PY
server=$!
for _ in $(seq 1 200); do [ -s "$tmp/port" ] && break; sleep 0.05; done
port=$(cat "$tmp/port")
url="http://127.0.0.1:$port"

script="$src/assets/stages/solutions/level1.json"
play() {  # play NAME ARGS...: level 1 with its solution until it is cleared; prints its longest frame in ms
  local name=$1
  shift
  "$build/pincut" --headless --level 1 --region US --data-dir "$tmp/$name" --input "$script" \
    --trace "$tmp/$name.jsonl" --exit-on level_clear --frames 20000 --frame-stats "$@" >"$tmp/$name.out" 2>&1 ||
    fail "$name: the run failed: $(tail -3 "$tmp/$name.out")"
  grep -q '"event":"level_clear"' "$tmp/$name.jsonl" || fail "$name: level 1 was not cleared"
  python3 -c 'import json, sys
for line in open(sys.argv[1]):
    if line.startswith("{") and "frame_max_us" in line: print(int(json.loads(line)["frame_max_us"] / 1000))' "$tmp/$name.out"
}
none=$(play none)
offline=$(play offline --analytics-url "$url/events" --remote-config-url "$url/config")
[ -n "$none" ] && [ -n "$offline" ] || fail "no frame statistics line"
echo "level 1 with its solution: longest frame ${none} ms with no services, ${offline} ms with both pointing at a silent server"
# A request waited for on the game's thread would hold that frame for its whole time-out (10 s to
# connect, 30 s for the configuration); no frame of a loaded machine comes near 5 s.
[ "$offline" -lt 5000 ] || fail "a frame waited ${offline} ms: the silent server held up play"

for name in none offline; do
  t="$tmp/$name.jsonl"
  grep -q '"event":"consent".*"region":"US","state":"not_required"' "$t" || fail "$name: no consent line"
  grep -q '"event":"analytics".*"name":"stage_start"' "$t" || fail "$name: no analytics line for the stage start"
  if grep -q '"event":"error"' "$t"; then fail "$name: error lines: $(grep '"event":"error"' "$t" | head -3)"; fi
done
grep -q '"event":"remote_config".*"failed"' "$tmp/none.jsonl" || fail "without an address the fetch does not say it failed"
# The A/B fetch's 30 s time-out, in game time, while the silent server holds the request.
"$build/pincut" --headless --level 1 --region US --data-dir "$tmp/timeout" --trace "$tmp/timeout.jsonl" \
  --remote-config-url "$url/config" --analytics-url "$url/events" --exit-on remote_config --frames 2400 >/dev/null 2>&1
grep -q '"event":"remote_config".*"timeout"' "$tmp/timeout.jsonl" || fail "the silent configuration server gave no time-out line"
echo "services offline ok"
