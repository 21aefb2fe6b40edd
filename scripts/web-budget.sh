#!/usr/bin/env bash
# The browser build within what a player downloads: .wasm <= 5 MB, .data <= 8 MB, and the page
# (index.html, .js, .wasm, .data) <= 6 MB once brotli-compressed as a server would send it.
# Usage: web-budget.sh WEB_DIR; exits 1 when a size is over, 77 when there is no build or no brotli.
set -euo pipefail
dir=$1
if [[ ! -f $dir/totembound.wasm ]] || ! command -v brotli >/dev/null; then
    echo "no browser build in $dir (scripts/web.sh makes it), or no brotli: skipped"
    exit 77
fi
status=0
# Prints a size against its limit (both in bytes); a size past it fails the check.
within() {
    local what=$1 bytes=$2 limit=$3 verdict=ok
    ((bytes <= limit)) || { verdict=OVER; status=1; }
    printf '%-4s %-28s %9d bytes, limit %9d\n' "$verdict" "$what" "$bytes" "$limit"
}
MB=1000000
within totembound.wasm "$(stat -c %s "$dir/totembound.wasm")" $((5 * MB))
within totembound.data "$(stat -c %s "$dir/totembound.data")" $((8 * MB))
page=0
for file in index.html totembound.js totembound.wasm totembound.data; do
    page=$((page + $(brotli -c "$dir/$file" | wc -c)))
done
within "the page, brotli" "$page" $((6 * MB))
exit "$status"
