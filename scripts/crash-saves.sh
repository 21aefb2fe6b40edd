#!/usr/bin/env bash
# Kills the real game in the middle of its saves KILLS times (default 500) and checks that every
# reload is one complete save; the test suite does the same 50 times.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
TB_SAVE_KILLS=${1:-500} ./build/release/tests/engine_tests --gtest_filter='GameProcessSaveCrash.*'
