#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build, then ASan + UBSan,
# then each fuzz target for a minute (scripts/fuzz.sh runs them longer). The browser build is
# built and played in headless Chromium too: always with TB_TEST_WEB=1 (CI sets it, and it
# installs what that needs), never with TB_TEST_WEB=0, else when emscripten and chromium are here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-test-tools
jobs=$(nproc)
web=${TB_TEST_WEB:-auto}
if [[ $web == auto ]]; then
  web=0
  command -v emcc >/dev/null && command -v chromium >/dev/null && command -v npm >/dev/null && web=1
fi
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
  if [[ $preset == release && $web == 1 ]]; then
    echo "== web build"
    # Only what is missing: a machine's own node (with its npm) must not meet Debian's npm.
    missing=()
    command -v chromium >/dev/null || missing+=(chromium)
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    if ((${#missing[@]})); then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    TB_WEB_JOBS=$jobs bash scripts/web.sh
    (cd tests/web && npm ci --no-audit --no-fund)
    echo "== web tests"
    bash tests/web/browser-smoke.sh build/web build/web-smoke
  fi
done
echo "== fuzz targets, ${TB_FUZZ_SECONDS:-60} s each"
bash scripts/fuzz.sh "${TB_FUZZ_SECONDS:-60}"
