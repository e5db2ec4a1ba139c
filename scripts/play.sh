#!/usr/bin/env bash
# Sets up (Debian packages), builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/pincut "$@"
