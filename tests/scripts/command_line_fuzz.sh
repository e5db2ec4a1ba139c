#!/usr/bin/env bash
# Mutated command lines run through the built game: each run ends on its own (no hang), with status 0
# or with status 2 and a message saying why, and never with a crash.
set -uo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"  # relative paths among the words land here

flags=(--headless --help --frames --exit-on --data-dir --level --stage --input --trace --screenshot --at --size
       --no-such -h -- - "" --frames=5)
values=(0 1 -1 -5 998 999 2147483647 4294967296 99999999999999999999999 3.5 abc "" 1080x1920 0x0 16385x1 x
        level_clear level_clear:0 scene_loaded scene_loaded:2 stage_live : /dev/null /dev/full /nonexistent/dir/x
        "a path with spaces" stages/normal/l00_s0.json stages/parts/pin.json "$src/tests/scripts/rope_cut_swipes.json"
        $'\xff\xfe')
RANDOM=20261223
failures=0
ran=0
for run in $(seq 1 40); do
    args=()
    (( RANDOM % 5 )) && args+=(--headless)
    words=$(( RANDOM % 5 ))
    for _ in $(seq 1 "$words"); do
        args+=("${flags[RANDOM % ${#flags[@]}]}")
        (( RANDOM % 5 )) && args+=("${values[RANDOM % ${#values[@]}]}")
    done
    # Every run is bounded, and keeps to its own folder unless the words say otherwise.
    timeout 300 "$build/pincut" --data-dir "$tmp/data$run" "${args[@]}" --frames 20 >"$tmp/out" 2>"$tmp/err"
    status=$?
    said=$(printf "'%s' " "${args[@]}")
    case "$status" in
        0) ran=$((ran + 1)) ;;
        2) [ -s "$tmp/err" ] || { echo "run $run ($said): status 2 without a message"; failures=$((failures + 1)); } ;;
        124) echo "run $run ($said): did not end"; failures=$((failures + 1)) ;;
        *) echo "run $run ($said): status $status"; head -c 2000 "$tmp/err"; failures=$((failures + 1)) ;;
    esac
done
[ "$failures" = 0 ] || { echo "$failures of 40 mutated command lines went wrong"; exit 1; }
echo "40 mutated command lines: $ran ran to their end, the others were refused with a message"
