#!/usr/bin/env bash
# Before/after check of a change on the stress scenario: the same seeded runs on two builds,
# interleaved on one core, their state dumps compared and their timings side by side.
#   - the scenario as a plain input script (scripts/make-stress-script.py), which any build plays;
#   - `--headless --stress` (frame-step statistics, and the drawing's with DRAW=1) where both
#     builds have it.
# Usage: scripts/compare-stress.sh OLD_BINARY NEW_BINARY [SECONDS] [SEED]
# Env: RUNS (default 3) interleaved runs of each, CORE (default 2) the core they are pinned to.
# Exits 1 when the dumps differ.
set -euo pipefail

old="$1"
new="$2"
seconds="${3:-60}"
seed="${4:-7}"
runs="${RUNS:-3}"
core="${CORE:-2}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/make-stress-script.py" "$seconds" > "$work/stress.txt"
status=0

# Wall seconds of one scripted run of binary $1, its dump written to $2.
scripted() {
  /usr/bin/time -f '%e' -o "$work/time" taskset -c "$core" "$1" --headless --dev --seed "$seed" \
    --script "$work/stress.txt" --dump-state "$2" > /dev/null 2>&1
  cat "$work/time"
}

for run in $(seq "$runs"); do
  echo "old $(scripted "$old" "$work/old-script.json")" >> "$work/script-times"
  echo "new $(scripted "$new" "$work/new-script.json")" >> "$work/script-times"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
old_s="$(awk '$1 == "old" { print $2 }' "$work/script-times" | median)"
new_s="$(awk '$1 == "new" { print $2 }' "$work/script-times" | median)"
echo "scripted stress, ${seconds} s, seed ${seed}: old ${old_s} s, new ${new_s} s (median of ${runs}, whole process)"
if cmp -s "$work/old-script.json" "$work/new-script.json"; then
  echo "scripted stress: the dumps are the same"
else
  echo "scripted stress: the dumps DIFFER ($work kept)"
  trap - EXIT
  status=1
fi

has_stress() { "$1" --headless --stress 0.1 > /dev/null 2>&1; }
if has_stress "$old" && has_stress "$new"; then
  draw=()
  if [ "${DRAW:-0}" = 1 ]; then draw=(--draw); fi
  for run in $(seq "$runs"); do
    for which in old new; do
      binary="$old"
      if [ "$which" = new ]; then binary="$new"; fi
      echo "--- $which, run $run"
      taskset -c "$core" "$binary" --headless --stress "$seconds" --seed "$seed" "${draw[@]}" \
        --dump-state "$work/$which-stress.json" | grep -E '^(frame step|draw|simulation):'
    done
  done
  if cmp -s "$work/old-stress.json" "$work/new-stress.json"; then
    echo "--stress: the dumps are the same"
  else
    echo "--stress: the dumps DIFFER ($work kept)"
    trap - EXIT
    status=1
  fi
else
  echo "--stress: not in both builds; only the scripted run was compared"
fi
exit "$status"
