#!/usr/bin/env bash
# Sets up (Debian packages), builds with the address and undefined-behaviour sanitizers, and runs
# every test: unit tests, scenario tests on the trace, the drawing check under Xvfb, the solver, and
# the checks of the layers and the generated stages. Leak detection is on (tests/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --sanitize
cd build-san
ctest --output-on-failure -j"$(nproc)"
