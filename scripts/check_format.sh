#!/usr/bin/env bash
# Checks that every C++ source and header follows .clang-format (Debian's clang-format 14).
# Usage: scripts/check_format.sh [--fix]   --fix formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# Another major version lays some constructs out differently, so only 14 will do.
format=$(command -v clang-format-14 || true)
if [ -z "$format" ] && command -v clang-format >/dev/null && clang-format --version | grep -q 'version 14\.'; then
  format=$(command -v clang-format)
fi
[ -n "$format" ] || { echo "clang-format 14 is not installed (scripts/setup.sh installs clang-format-14)"; exit 1; }
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# One clang-format a file, four at a time; each prints the name of a file it would change.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" | sort)
if ((${#bad[@]})); then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "${#bad[@]} of ${#files[@]} files do not follow .clang-format; scripts/check_format.sh --fix formats them"
  exit 1
fi
echo "all ${#files[@]} files follow .clang-format"
