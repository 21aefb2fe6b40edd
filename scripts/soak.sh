#!/usr/bin/env bash
# Long soak runs of the restless bot: every seed plays the given simulated seconds headless with
# developer commands, checking the game's invariants every frame; prints each run's summary and
# fails when a run crashes, hangs past its time budget, or breaks an invariant.
#   scripts/soak.sh [--preset release|asan] [--seconds N] [--seeds "1 2 3"] [--jobs J]
# Defaults: release, two simulated hours, seeds 1 to 10, as many runs at once as cores allow.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
seconds=7200
seeds="1 2 3 4 5 6 7 8 9 10"
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target totembound >/dev/null
game=build/$preset/totembound
logs=build/$preset/soak
mkdir -p "$logs"
# A run that takes longer than its simulated time several times over (ASan included) hangs.
budget=$(( seconds * 2 + 600 ))

soak_one() {
  local seed=$1
  local rc=0
  timeout "$budget" "$game" --headless --bot --dev --seconds "$seconds" --seed "$seed" \
    >"$logs/seed$seed.out" 2>"$logs/seed$seed.err" || rc=$?
  echo "$rc" >"$logs/seed$seed.rc"
}

running=0
for seed in $seeds; do
  soak_one "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for seed in $seeds; do
  rc=$(cat "$logs/seed$seed.rc")
  summary=$(cat "$logs/seed$seed.out")
  case "$rc" in
    0) echo "seed $seed: ok: $summary" ;;
    124) echo "seed $seed: HANG (over ${budget}s): ${summary:-no summary}"; failed=1 ;;
    *) echo "seed $seed: FAILED (exit $rc): ${summary:-no summary}; see $logs/seed$seed.err"
       grep -m 5 -E "invariant:|ERROR: |runtime error" "$logs/seed$seed.err" || true
       failed=1 ;;
  esac
done
exit "$failed"
