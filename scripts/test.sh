#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build, then ASan + UBSan,
# then each fuzz target for a minute (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-test-tools
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
echo "== fuzz targets, ${TB_FUZZ_SECONDS:-60} s each"
bash scripts/fuzz.sh "${TB_FUZZ_SECONDS:-60}"
