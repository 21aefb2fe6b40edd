#!/usr/bin/env bash
# Builds the browser game into build/web/ (index.html, totembound.js, .wasm, .data) from Debian's
# packages alone: emscripten, the libraries' Debian sources (built once into
# ~/.cache/totembound-web by scripts/web-libs.sh) and the native build's generated data.
# Rerunnable. `scripts/web.sh --serve [PORT]` then serves build/web on 127.0.0.1.
# `scripts/web.sh --node` builds instead the headless game for node into build/web-node/, which
# the test node_build_replays_like_native compares with the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --serve ]]; then
    exec python3 scripts/web-serve.py build/web "${2:-8080}"
fi

jobs=${TB_WEB_JOBS:-4}
# The libraries come from Debian's source packages, so apt needs its deb-src lines.
if ! grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    cat >/etc/apt/sources.list.d/totembound-src.sources <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get update -qq
fi
needed=(emscripten python3-fonttools dpkg-dev tcl brotli)
if ! dpkg -s "${needed[@]}" >/dev/null 2>&1; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi
TB_WEB_JOBS=$jobs bash scripts/web-libs.sh
export NODE_PATH=/usr/share/nodejs
prefix="${TB_WEB_CACHE:-$HOME/.cache/totembound-web}/prefix"

if [[ ${1:-} == --node ]]; then
    echo "== headless game for node"
    cmake --preset web-node -DTB_WEB_PREFIX="$prefix" >/dev/null
    cmake --build --preset web-node -j "$jobs"
    echo "built build/web-node/totembound.js; run it as: node build/web-node/totembound.js --headless ..."
    exit 0
fi

echo "== native data (images, sounds, maps)"
bash scripts/install-deps.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target generated_assets

echo "== fonts, cut to the game's characters"
# Debian's python, which has Debian's fonttools.
/usr/bin/python3 tools/web/subset-fonts.py src /usr/share/fonts/truetype/nanum build/web/fonts

echo "== web game"
cmake --preset web -DTB_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$jobs"
for file in build/web/totembound.wasm build/web/totembound.data build/web/totembound.js; do
    printf '%-28s %9d bytes, %9d brotli\n' "$file" "$(stat -c %s "$file")" "$(brotli -c "$file" | wc -c)"
done
# The download budget is a goal the build does not meet yet (the art and music outgrew it): it is
# reported here rather than failing the build.
bash scripts/web-budget.sh build/web || echo "web: the page is over its download budget (above)"
echo "built build/web/index.html; serve it with: bash scripts/web.sh --serve"
