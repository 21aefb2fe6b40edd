#!/usr/bin/env bash
# Playthrough bots side by side: every seed plays a new game headless by keys and touches until
# every totem is collected or the game time runs out; prints one row per seed, then the boss
# fights of each seed that fell short. Full summaries stay in build/release/playthrough/.
#   scripts/playthrough.sh [--seconds N] [SEEDS...]
# Defaults: 40 hours of game time (144000 s), seeds 1 to 5.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=144000
seeds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    -*) echo "playthrough.sh: unknown option $1" >&2; exit 2 ;;
    *) seeds+=("$1"); shift ;;
  esac
done
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target totembound >/dev/null
game=build/release/totembound
logs=build/release/playthrough
mkdir -p "$logs"

for seed in "${seeds[@]}"; do
  (
    start=$(date +%s.%N)
    "$game" --headless --bot playthrough --seconds "$seconds" --seed "$seed" >"$logs/seed$seed.out" 2>"$logs/seed$seed.err" || true
    echo "$start $(date +%s.%N)" >"$logs/seed$seed.time"
  ) &
done
wait

# The summary's numbers, by its line labels.
field() { grep -m 1 "$2" "$logs/seed$1.out" || true; }

printf '%-6s %-12s %-14s %-7s %-6s %-7s %-8s %-18s %s\n' seed "act 2 at" "all totems at" totems level deaths "stones" \
  "first death" "speed"
for seed in "${seeds[@]}"; do
  acts=$(field "$seed" '^acts:')
  act2=$(sed -n 's/.*act 2 at \([0-9.]*\) min.*/\1 min/p' <<<"$acts")
  all=$(sed -n 's/.*all totems at \([0-9.]*\) min.*/\1 min/p' <<<"$acts")
  totems=$(field "$seed" '^totems (' | sed -n 's/^totems (\([0-9]*\)).*/\1/p')
  level=$(field "$seed" '^class levels:' | awk '{print $NF=="min" ? $(NF-1) : $NF}' | cut -d@ -f1)
  played=$(field "$seed" '^playthrough:' | sed -n 's/.* after \([0-9.]*\) min.*/\1/p')
  deaths=$(field "$seed" '^deaths [0-9]' | sed -n 's/^deaths \([0-9]*\),.*/\1/p')
  stones=$(field "$seed" '^deaths [0-9]' | sed -n 's/.*return stones \([0-9]*\).*/\1/p')
  first=$(field "$seed" '^first death:' | sed -n 's/^first death: at \([0-9.]*\) min, class level \([0-9]*\)/\1 min, lv \2/p')
  read -r start end <"$logs/seed$seed.time"
  speed=$(awk -v m="${played:-0}" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f x", m * 60 / (e - s) }')
  printf '%-6s %-12s %-14s %-7s %-6s %-7s %-8s %-18s %s\n' "$seed" "${act2:--}" "${all:--}" "${totems:-?}" \
    "${level:-?}" "${deaths:-?}" "${stones:-?}" "${first:--}" "$speed"
done

for seed in "${seeds[@]}"; do
  if ! grep -q 'all totems at' "$logs/seed$seed.out"; then
    echo
    echo "seed $seed fell short; its boss fights (see $logs/seed$seed.out):"
    sed -n '/^boss fights:/,/^deaths [0-9]/p' "$logs/seed$seed.out" | sed '1d;$d'
  fi
done
