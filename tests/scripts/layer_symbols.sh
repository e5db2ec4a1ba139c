#!/usr/bin/env bash
# The layer libraries' undefined symbols: none is defined only by a library of a higher layer.
set -euo pipefail
python3 "$2/scripts/check_layer_symbols.py" "$1"
