#!/usr/bin/env bash
# A window run under Xvfb saves the frame it is asked for as a PNG.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/setup.sh installs it)"; exit 1; }
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
DISPLAY="$display" ALSOFT_DRIVERS=null "$build/pincut" --data-dir "$tmp/data" --screenshot "$tmp/shot.png" --at 30 --frames 35
head -c 8 "$tmp/shot.png" | od -An -tx1 | grep -q '89 50 4e 47' || { echo "no PNG written"; exit 1; }
echo "window screenshot ok"
