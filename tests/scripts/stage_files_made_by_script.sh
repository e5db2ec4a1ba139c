#!/usr/bin/env bash
# The shipped stages and level tables are what assets/stages/make_stages.py makes: the script is run
# (with the stage modules it imports) on a copy and every file it writes must equal the shipped one.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/assets/stages"
cp "$src"/assets/stages/*.py "$tmp/assets/stages/"
python3 "$tmp/assets/stages/make_stages.py"
status=0
while IFS= read -r made; do
  rel="${made#"$tmp/"}"
  if ! cmp -s "$made" "$src/$rel"; then
    echo "$rel differs from what make_stages.py makes (run it and commit the result)"
    status=1
  fi
done < <(find "$tmp/assets" -name '*.json')
[ "$(find "$tmp/assets" -name '*.json' | wc -l)" -gt 10 ] || { echo "make_stages.py wrote almost nothing"; exit 1; }
((status == 0)) && echo "stage files ok"
exit $status
