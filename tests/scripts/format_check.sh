#!/usr/bin/env bash
# The format check notices a source that does not follow .clang-format, names it, and leaves alone
# the files that do and the files outside the source folders; --fix formats it so the check passes.
set -euo pipefail
build="$1" src="$2"
tmp=$(mktemp -d "$build/format_check.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/src/core" "$tmp/assets"
cp "$src/scripts/check_format.sh" "$tmp/scripts/"
cp "$src/.clang-format" "$tmp/"
printf '#pragma once\nint Twice(int x);\n' >"$tmp/src/core/Tidy.h"
printf 'int  Twice(int x){return 2*x;}\n' >"$tmp/src/core/Untidy.cpp"
printf 'int  Untouched(){return 1;}\n' >"$tmp/assets/not_a_source.cpp"
git -C "$tmp" init -q
git -C "$tmp" add -A

if bash "$tmp/scripts/check_format.sh" >"$tmp/out" 2>&1; then
    echo "the check passed with an unformatted source:"; cat "$tmp/out"; exit 1
fi
grep -qx 'not formatted: src/core/Untidy.cpp' "$tmp/out" || { echo "the check missed src/core/Untidy.cpp:"; cat "$tmp/out"; exit 1; }
if grep -q 'Tidy.h\|not_a_source' "$tmp/out"; then echo "the check named a file it should leave alone:"; cat "$tmp/out"; exit 1; fi

bash "$tmp/scripts/check_format.sh" --fix
bash "$tmp/scripts/check_format.sh" >"$tmp/out" 2>&1 || { echo "the check still fails after --fix:"; cat "$tmp/out"; exit 1; }
grep -q 'return 2 \* x;' "$tmp/src/core/Untidy.cpp" || { echo "--fix did not format src/core/Untidy.cpp"; exit 1; }
grep -q 'int  Untouched' "$tmp/assets/not_a_source.cpp" || { echo "--fix changed a file outside the source folders"; exit 1; }
echo "format check ok"
