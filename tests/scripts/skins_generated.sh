#!/usr/bin/env bash
# The skin tables, looks, materials, shapes and textures under assets/skins are what make_skins.py makes.
set -euo pipefail
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$src/assets/skins/make_skins.py" --out "$tmp/skins"
cp "$src/assets/skins/make_skins.py" "$tmp/skins/"
diff -r "$src/assets/skins" "$tmp/skins" || { echo "assets/skins differs from what make_skins.py makes"; exit 1; }
echo "skins are as make_skins.py makes them"
