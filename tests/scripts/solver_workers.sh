#!/usr/bin/env bash
# The solver plays its games in long-lived workers, side by side and one after another in each: two
# levels solved with several games at once give the same lines and scripts as one game at a time, and
# the clear frames it reports are the frames a separate `pincut --headless` process replaying its
# joined scripts clears the stages on.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Levels 1 and 2 from their kept solutions, the first stage of each searched from nothing: games of
# both levels play at once, each with its own stored level, preferences and stage.
mkdir -p "$tmp/known/stages"
cp "$src"/assets/stages/solutions/stages/normal_l0[01]_s[123].json "$tmp/known/stages/"
stages=(stages/normal/l00_s{0,1,2,3}.json stages/normal/l01_s{0,1,2,3}.json)
for jobs in 1 6; do
  "$build/pincut-solve" "${stages[@]}" --known "$tmp/known" --out "$tmp/out$jobs" --jobs "$jobs" \
    >"$tmp/lines$jobs.txt" 2>"$tmp/err$jobs.txt" || { cat "$tmp/lines$jobs.txt" "$tmp/err$jobs.txt"; echo "solver failed with --jobs $jobs"; exit 1; }
  grep -v '^time ' "$tmp/lines$jobs.txt" | sort >"$tmp/sorted$jobs.txt"
done
cat "$tmp/lines6.txt"
grep -q '^solved 8 of 8 stages$' "$tmp/lines6.txt" || { echo "levels 1 and 2 were not solved"; exit 1; }
grep -q '^time .* on 6 games at once, user CPU .* cores busy)$' "$tmp/lines6.txt" || { echo "no time line"; exit 1; }
diff "$tmp/sorted1.txt" "$tmp/sorted6.txt" || { echo "six games at once solved differently from one"; exit 1; }
diff -r "$tmp/out1" "$tmp/out6" || { echo "six games at once wrote different scripts from one"; exit 1; }
if grep -q '^\[info\]' "$tmp/lines6.txt" "$tmp/err6.txt"; then echo "the games' own log lines reached the console"; exit 1; fi

# The same frames in a process of its own.
for level in 0 1; do
  "$build/pincut" --headless --level "$level" --data-dir "$tmp/data$level" --input "$tmp/out6/level$level.json" \
    --trace "$tmp/t$level.jsonl" --exit-on level_clear --frames 6000 >/dev/null 2>&1
  for k in 0 1 2 3; do
    want=$(grep "^stages/normal/l0${level}_s$k.json " "$tmp/lines6.txt" | sed -E 's/.*clear at frame ([0-9]+).*/\1/')
    got=$(grep '"event":"stage_clear"' "$tmp/t$level.jsonl" | sed -n "$((k + 1))p" | sed -E 's/.*"frame":([0-9]+).*/\1/')
    [ -n "$want" ] && [ "$want" = "$got" ] ||
      { echo "level $((level + 1)) stage $k: solver cleared it on frame $want, the replay on ${got:-none}"; exit 1; }
  done
done
echo "solver workers ok"
