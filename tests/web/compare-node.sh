#!/usr/bin/env bash
# The headless game built for node (scripts/web.sh --node) against the native one: the same seeded
# replays must leave byte-identical state dumps, and every catalog must print the same.
# Usage: compare-node.sh NATIVE_BINARY NODE_JS ASSETS_DIR; exits 77 when NODE_JS or node is absent.
set -euo pipefail
native=$(realpath "$1") node_js=$(realpath -m "$2") assets=$(realpath "$3")
here="$(cd "$(dirname "$0")" && pwd)"
if [[ ! -f $node_js ]] || ! command -v node >/dev/null; then
    echo "no node build at $node_js (scripts/web.sh --node makes it), or no node: skipped"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/../../scripts/make-stress-script.py" 20 >"$work/stress.txt"

status=0
# Runs both builds with the given arguments and compares what each leaves in its own @OUT@ file,
# or on its standard output when the arguments name none.
compare() {
    for build in native node; do
        local run=("$native") out=$work/$build.out stdout=$work/$build.out
        [[ $build == node ]] && run=(node "$node_js")
        [[ " $* " == *" @OUT@ "* ]] && stdout=$work/$build.log
        if ! (cd "$work" && "${run[@]}" --headless --assets "$assets" "${@/#@OUT@/$out}" >"$stdout" 2>"$work/$build.err"); then
            echo "$build failed: $*" && cat "$work/$build.err"
            status=1
            return
        fi
    done
    if cmp -s "$work/native.out" "$work/node.out"; then
        echo "same: $* ($(wc -c <"$work/native.out") bytes)"
    else
        echo "DIFFER: $*"
        diff <(tr ',' '\n' <"$work/native.out") <(tr ',' '\n' <"$work/node.out") | head -n 20 || true
        status=1
    fi
}

compare --stress 30 --seed 7 --dump-state @OUT@
compare --dev --seed 7 --script "$work/stress.txt" --dump-state @OUT@
compare --seed 5 --bot --seconds 90 --dump-state @OUT@
compare --lang ko --seed 11 --bot --seconds 45 --dump-state @OUT@
catalogs=$("$native" --help | sed -n 's/.*--dump-catalog NAME.*(\([^)]*\)).*/\1/p' | tr -d ,)
[[ -n $catalogs ]] || { echo "no catalog names in --help"; exit 1; }
for name in $catalogs; do
    compare --dump-catalog "$name"
done
exit "$status"
