#!/usr/bin/env bash
# Sets up (Debian packages), builds with the address and undefined-behaviour sanitizers, and runs
# every test: unit tests, scenario tests on the trace, the drawing check under Xvfb, the solver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --sanitize
export ASAN_OPTIONS=detect_leaks=0
cd build-san
ctest --output-on-failure -j"$(nproc)"
