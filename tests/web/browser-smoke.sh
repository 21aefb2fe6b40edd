#!/usr/bin/env bash
# Runs browser-smoke.mjs on the browser build: WEB_DIR OUT_DIR; exits 77 without node, without
# the build or chromium (the script says which), or without tests/web's npm packages.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v node >/dev/null; then
    echo "no node: skipped"
    exit 77
fi
exec node "$here/browser-smoke.mjs" "$@"
