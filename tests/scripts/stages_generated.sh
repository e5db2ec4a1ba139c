#!/usr/bin/env bash
# The shipped stages and level tables are what assets/stages/make_stages.py makes: it regenerates
# them into a folder of the build tree and compares, file by file, both ways.
set -euo pipefail
build="$1" src="$2"
out=$(mktemp -d "$build/stages_generated.XXXXXX")
trap 'rm -rf "$out"' EXIT

python3 "$src/assets/stages/make_stages.py" --out "$out"
status=0
while IFS= read -r rel; do
  if ! cmp -s "$out/$rel" "$src/assets/$rel"; then
    echo "assets/$rel differs from what make_stages.py makes (run it and commit the result):"
    diff "$src/assets/$rel" "$out/$rel" | head -10 || true
    status=1
  fi
  grep -q '"generatedBy": "assets/stages/make_stages.py"' "$out/$rel" || { echo "$rel has no generatedBy marker"; status=1; }
done < <(cd "$out" && find . -name '*.json' | sed 's#^\./##' | sort)
# Stages the script no longer makes must not linger in the shipped folders.
for folder in stages/normal stages/bonus; do
  while IFS= read -r rel; do
    [ -f "$out/$rel" ] || { echo "assets/$rel is not made by make_stages.py"; status=1; }
  done < <(cd "$src/assets" && find "$folder" -name '*.json' | sort)
done
[ "$status" = 0 ] && echo "stages are what make_stages.py makes"
exit "$status"
