#!/usr/bin/env bash
# Bad values on the command line end the run at once with a message and exit status 2, and a trace
# that cannot be written is an error, not a silent loss.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

refused() {
  local status=0
  timeout 20 "$build/pincut" --headless --data-dir "$tmp/data" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" = 2 ] || { echo "'$*' exited with $status, not 2"; cat "$tmp/err"; exit 1; }
  grep -q -- "$1" "$tmp/err" || { echo "'$*': the message does not name $1:"; cat "$tmp/err"; exit 1; }
}
refused --level 2147483647
refused --level 99999
refused --level 4294967296
refused --size 4294967297x1920
refused --frames -5

# No level past the last one was stored by the refused runs.
"$build/pincut" --headless --data-dir "$tmp/data" --trace "$tmp/t.jsonl" --frames 2 >/dev/null 2>&1
grep '"event":"scene_loaded"' "$tmp/t.jsonl" | grep -q '"level":0' || { echo "a refused --level was stored"; exit 1; }

# A full disk under the trace: the run says so and exits 2 instead of playing on without it.
if [ -w /dev/full ]; then
  status=0
  timeout 60 "$build/pincut" --headless --data-dir "$tmp/data" --trace /dev/full --frames 600 \
    >/dev/null 2>"$tmp/err" || status=$?
  [ "$status" = 2 ] || { echo "--trace /dev/full exited with $status, not 2"; cat "$tmp/err"; exit 1; }
  grep -q "cannot write the trace file '/dev/full'" "$tmp/err" || { echo "no trace write error:"; cat "$tmp/err"; exit 1; }
fi
echo "command line values ok"
