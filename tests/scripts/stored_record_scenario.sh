#!/usr/bin/env bash
# The player's stored record as a run of the game meets it: with a member this build does not know,
# the coins are there and the member is still in the record afterwards; a damaged record is
# reported as an error, kept as it was under a backup key, and nothing else stored is lost.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
d="$tmp/d"

fail() {
  echo "stored record scenario: $1"
  [ -n "${2:-}" ] && [ -f "$2" ] && grep -v '"event":"panel"' "$2" | cut -c1-240 | tail -20
  exit 1
}
prefs() { "$build/pincut-prefs" --data-dir "$d" "$@"; }
run() { "$build/pincut" --headless --data-dir "$d" --frames 30 --trace "$1" >/dev/null 2>&1 || fail "the run failed" "$1"; }
balance() { grep '"event":"wallet"' "$1" | head -1 | python3 -c "import json,sys; print(json.loads(sys.stdin.read())['balance'])"; }

# A record as a newer build would store it: 500 coins and a member this build has never heard of.
prefs set UserData '{"TotalGames": 3, "VirtualCoins": [{"key": "VirtualCoin", "accumulation": 500, "current": 500}], "SeasonPass": {"tier": 2}}'
prefs set CurrentLevel 3
run "$tmp/known.jsonl"
if grep -q '"event":"error"' "$tmp/known.jsonl"; then fail "error lines for a readable record" "$tmp/known.jsonl"; fi
[ "$(balance "$tmp/known.jsonl")" = 500 ] || fail "the wallet does not show the 500 stored coins" "$tmp/known.jsonl"
prefs get UserData | python3 -c "import json,sys; r=json.load(sys.stdin); sys.exit(r.get('SeasonPass') != {'tier': 2})" ||
  fail "the member this build does not know is gone from the record: $(prefs get UserData)"

# The same record damaged on disk.
prefs list | grep -v '^UserData$' | sort >"$tmp/others.txt"
while IFS= read -r key; do printf '%s=%s\n' "$key" "$(prefs get-stored "$key")"; done <"$tmp/others.txt" >"$tmp/others_before.txt"
prefs set-stored UserData "damaged+record=="
run "$tmp/damaged.jsonl"
grep '"event":"error"' "$tmp/damaged.jsonl" | grep -q "'UserData' cannot be read" ||
  fail "no error line for the damaged record" "$tmp/damaged.jsonl"
backup=$(prefs list | grep '^UserData\.damaged-' | head -1)
[ -n "$backup" ] || fail "no backup entry of the damaged record: $(prefs list | tr '\n' ' ')"
[ "$(prefs get-stored "$backup")" = "damaged+record==" ] || fail "the backup '$backup' does not hold the damaged text"
grep '"event":"error"' "$tmp/damaged.jsonl" | grep -qF "$backup" || fail "the error line does not name the backup" "$tmp/damaged.jsonl"
# Every other entry is still there as it was; the level is the stored one.
while IFS= read -r key; do printf '%s=%s\n' "$key" "$(prefs get-stored "$key")"; done <"$tmp/others.txt" >"$tmp/others_after.txt"
diff "$tmp/others_before.txt" "$tmp/others_after.txt" >/dev/null || fail "other entries changed: $(diff "$tmp/others_before.txt" "$tmp/others_after.txt" | head -5)"
[ "$(prefs get CurrentLevel)" = 3 ] || fail "the level is not the stored one"
grep '"event":"scene_loaded"' "$tmp/damaged.jsonl" | head -1 | grep -q '"level":3' || fail "the run did not start at the stored level" "$tmp/damaged.jsonl"
# A fresh record now stands in the entry, and the next run reads it without an error.
prefs get UserData >/dev/null || fail "no fresh record was stored"
run "$tmp/after.jsonl"
if grep -q '"event":"error"' "$tmp/after.jsonl"; then fail "error lines after the fresh record" "$tmp/after.jsonl"; fi
echo "stored record scenario: ok"
