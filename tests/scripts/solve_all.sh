#!/usr/bin/env bash
# Every shipped stage can be cleared: the solver plays each level from the title, trying the kept
# solutions first and searching where one no longer clears its stage.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
"$build/pincut-solve" --all --known "$src/assets/stages/solutions" --out "$tmp/solutions" >"$tmp/out.txt" || status=$?
cat "$tmp/out.txt"
[ "$status" = 0 ] || { echo "pincut-solve exited with $status"; exit 1; }
last=$(tail -1 "$tmp/out.txt")
[[ "$last" =~ ^solved\ ([0-9]+)\ of\ ([0-9]+)\ stages$ ]] || { echo "no summary line: $last"; exit 1; }
[ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || { echo "not every stage was solved"; exit 1; }
# Forty-six normal levels of four stages and six bonus levels at the least.
[ "${BASH_REMATCH[2]}" -ge 190 ] || { echo "fewer stages than shipped: ${BASH_REMATCH[2]}"; exit 1; }
[ -s "$tmp/solutions/level0.json" ] || { echo "no script for the first level"; exit 1; }

# A stage named alone is solved in its level; a stage in no table is refused with its name.
"$build/pincut-solve" stages/normal/l00_s1.json --known "$src/assets/stages/solutions" --out "$tmp/one" >"$tmp/one.txt"
grep -q '^stages/normal/l00_s1.json  *solved' "$tmp/one.txt" || { echo "a named stage was not solved"; exit 1; }
if "$build/pincut-solve" stages/no_such_stage.json --out "$tmp/none" 2>"$tmp/err.txt"; then
  echo "an unknown stage was accepted"; exit 1
fi
grep -q 'no_such_stage' "$tmp/err.txt" || { echo "the error does not name the stage"; exit 1; }
echo "solver ok"
