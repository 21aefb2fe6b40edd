#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  libsqlite3-dev zlib1g-dev libzstd-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum fonts-nanum-extra
  libcairo2-dev libmp3lame-dev
  xvfb xauth
  # The install test validates the desktop entry, the metainfo and the man page with these.
  desktop-file-utils appstream groff-base
)
# The test run also checks the maps with the Tiled editor's command-line tools, and builds and
# runs the libFuzzer targets with clang (its seed saves are read with the sqlite3 shell).
if [ "${1:-}" = "--with-test-tools" ]; then
  packages+=(tiled clang-14 libclang-rt-14-dev sqlite3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
