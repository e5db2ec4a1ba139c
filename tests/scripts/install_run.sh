#!/usr/bin/env bash
# Installed like a desktop game: `cmake --install` into a temporary prefix gives a game on its bin/
# that finds its data under the prefix from any folder, a desktop entry and an icon; `cpack` makes
# a Debian package of the same files.
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >"$tmp/install.txt"
for f in bin/pincut share/applications/pincut.desktop share/icons/hicolor/scalable/apps/pincut.svg \
         share/pincut/assets/scenes/game.json share/pincut/assets/levels/NormalLevelTable.json; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Exec=pincut$' "$prefix/share/applications/pincut.desktop" || { echo "the desktop entry does not start pincut"; exit 1; }
grep -q '^Icon=pincut$' "$prefix/share/applications/pincut.desktop" || { echo "the desktop entry names no icon"; exit 1; }

# Started from another folder, by its path, with nothing pointing it at the data.
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
env -u PINCUT_ASSETS "$prefix/bin/pincut" --headless --data-dir "$tmp/data" --frames 60 --trace "$tmp/t.jsonl"
grep -q '"event":"stage_built".*"template":"stages/normal/l00_s0.json"' "$tmp/t.jsonl" ||
  { echo "the installed game built no stage"; exit 1; }
if grep -q '"event":"error"' "$tmp/t.jsonl"; then echo "error lines in the trace:"; grep '"event":"error"' "$tmp/t.jsonl"; exit 1; fi

# It reads the installed copy, not the source tree: without the installed level table it says so.
rm "$prefix/share/pincut/assets/levels/NormalLevelTable.json"
env -u PINCUT_ASSETS "$prefix/bin/pincut" --headless --data-dir "$tmp/data2" --frames 10 --trace "$tmp/u.jsonl" \
  >"$tmp/u.txt" 2>&1 || true
grep -q 'NormalLevelTable' "$tmp/u.txt" "$tmp/u.jsonl" || { echo "the installed game did not read its own data"; exit 1; }

# The Debian package holds the same files under /usr.
(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.txt" 2>&1) || { cat "$tmp/cpack.txt"; exit 1; }
deb=$(ls "$tmp"/package/*.deb)
dpkg-deb -c "$deb" >"$tmp/contents.txt"
for f in ./usr/bin/pincut ./usr/share/applications/pincut.desktop ./usr/share/pincut/assets/scenes/game.json; do
  grep -q " $f\$" "$tmp/contents.txt" || { echo "the package lacks $f"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || { echo "the package names no library it needs"; exit 1; }
echo "install ok"
