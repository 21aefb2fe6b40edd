#!/usr/bin/env bash
# Start-up time and peak resident memory of the game binary, each in a fresh process:
#   - start-up to the first game frame, headless and pinned to one core (CORE, default 0) (the
#     run ends on the game scene's first frame and dumps its state, which fails unless the scene
#     is running), median of RUNS runs;
#   - peak resident memory of a headless stress run, not drawn and drawn;
#   - peak resident memory in a window under a virtual X server, at rest and in the stress run;
#   - the worst frame gap per event in a window (scripts/measure-frame-gaps.sh: logo to game, the
#     menu, each kind's first spawn, each world and act change);
#   - the window at rest (scripts/measure-window-rest.sh).
# Usage: scripts/measure-footprint.sh [GAME_BINARY] [STRESS_SECONDS]
# Reports only; exits non-zero only when a run itself fails.
set -euo pipefail

game="${1:-build/release/totembound}"
stress_seconds="${2:-60}"
runs="${RUNS:-5}"
core="${CORE:-0}"
# The logo holds 1 s and cross-fades for 0.5 s; the game scene runs from frame 90 on.
first_game_frame_seconds=1.5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints "<elapsed seconds> <peak KiB>" of the command.
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/out" 2> "$work/err" || {
    echo "failed: $*" >&2
    tail -5 "$work/err" >&2
    return 1
  }
  cat "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for _ in $(seq "$runs"); do
  measure taskset -c "$core" "$game" --headless --seconds "$first_game_frame_seconds" --dump-state "$work/state.json"
done > "$work/startup"
startup_ms="$(awk '{ print $1 * 1000 }' "$work/startup" | median)"
startup_kib="$(awk '{ print $2 }' "$work/startup" | median)"
echo "start-up to the first game frame, headless on core $core: ${startup_ms} ms (median of $runs; budget 60 ms), peak ${startup_kib} KiB"

read -r _ stress_kib < <(measure "$game" --headless --stress "$stress_seconds")
echo "peak resident memory, headless stress ${stress_seconds} s: $((stress_kib / 1024)) MiB (budget 64 MiB)"
read -r _ drawn_kib < <(measure "$game" --headless --stress "$stress_seconds" --draw)
echo "peak resident memory, headless stress ${stress_seconds} s drawn: $((drawn_kib / 1024)) MiB (budget 110 MiB)"

# The window plays in real time, so its run is shorter.
window_seconds="${WINDOW_SECONDS:-20}"
# Prints the peak KiB of the game in a window under a virtual X server; saves go to a scratch
# directory.
window_peak() {
  XDG_DATA_HOME="$work/xdg" XDG_STATE_HOME="$work/xdg" xvfb-run -a -s "-screen 0 1280x720x24" \
    /usr/bin/time -f '%M' -o "$work/window" "$game" --windowed "$@" > "$work/out" 2> "$work/err" || {
    echo "failed: windowed $*" >&2
    tail -5 "$work/err" >&2
    return 1
  }
  tail -1 "$work/window"
}

if command -v xvfb-run > /dev/null; then
  # At rest: the first seconds of a new game, the hero standing.
  echo "at $window_seconds quit" > "$work/rest.script"
  rest_kib="$(window_peak --script "$work/rest.script" --seed 1)"
  echo "peak resident memory, windowed at rest ${window_seconds} s (virtual X server): $((rest_kib / 1024)) MiB (budget 128 MiB)"
  window_kib="$(window_peak --stress "$window_seconds")"
  echo "peak resident memory, windowed stress ${window_seconds} s (virtual X server): $((window_kib / 1024)) MiB (budget 128 MiB)"
else
  echo "windowed: skipped (no xvfb-run)"
fi

"$(dirname "$0")/measure-frame-gaps.sh" "$game"
"$(dirname "$0")/measure-window-rest.sh" "$game"
