#!/usr/bin/env bash
# The stages at the stage limits are what their script writes.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$src/assets/stages/test/make_limit_stages.py" "$tmp"
for f in limits_ropes.json limits_pins.json; do
  diff -q "$tmp/$f" "$src/assets/stages/test/$f" >/dev/null ||
    { echo "assets/stages/test/$f is not what make_limit_stages.py writes; run it again"; exit 1; }
done
echo "limit stages ok"
