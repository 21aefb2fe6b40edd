#!/usr/bin/env bash
# What the window costs at rest: the game scene standing on a new game, nothing moving but idle
# animations, shown in a window on a virtual X server (no GPU). For each window size it prints the
# game's CPU (user + system time over a fixed wall interval, % of one core), the X server's CPU
# over the same interval and the game's peak resident memory.
# Usage: scripts/measure-window-rest.sh [GAME_BINARY] [SECONDS]
# SCALES (default "1 2": 640 × 360 and 1280 × 720) picks the window sizes. Extra environment for
# the game passes through, e.g. SDL_FRAMEBUFFER_ACCELERATION=1 to show the window through OpenGL.
# Reports only; exits non-zero only when a run itself fails.
set -euo pipefail

game="${1:-build/release/totembound}"
seconds="${2:-10}"
scales="${SCALES:-1 2}"
# The logo and its fade end at 1.5 s; the world's title fades out by 7 s.
settle_seconds=8
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  for pid in $game_pid $xvfb_pid; do
    kill "$pid" 2> /dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

command -v Xvfb > /dev/null || { echo "window at rest: skipped (no Xvfb)"; exit 0; }

# Clock ticks of user + system time the process has used so far.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "failed: Xvfb did not start" >&2; cat "$work/xvfb.err" >&2; exit 1; }
display=":$(head -1 "$work/display")"

# Quits itself a little after the measured interval, in case this script is stopped.
echo "at $((settle_seconds + seconds + 5)) quit" > "$work/rest.script"
hz="$(getconf CLK_TCK)"
for scale in $scales; do
  DISPLAY="$display" SDL_VIDEODRIVER=x11 "$game" --windowed --scale "$scale" --script "$work/rest.script" \
    --data-dir "$work/data-$scale" > "$work/out" 2> "$work/err" &
  game_pid=$!
  sleep "$settle_seconds"
  kill -0 "$game_pid" 2> /dev/null || { echo "failed: the game ended early" >&2; tail -5 "$work/err" >&2; exit 1; }
  game_before="$(cpu_ticks "$game_pid")"
  xvfb_before="$(cpu_ticks "$xvfb_pid")"
  sleep "$seconds"
  game_after="$(cpu_ticks "$game_pid")"
  xvfb_after="$(cpu_ticks "$xvfb_pid")"
  peak_kib="$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")"
  kill "$game_pid"
  wait "$game_pid" 2> /dev/null || true
  game_pid=""
  awk -v g=$((game_after - game_before)) -v x=$((xvfb_after - xvfb_before)) -v hz="$hz" -v s="$seconds" \
    -v w=$((640 * scale)) -v h=$((360 * scale)) -v kib="$peak_kib" \
    'BEGIN { printf "window at rest %dx%d: game %.1f %% of a core, X server %.1f %% (over %d s), peak %d MiB\n",
             w, h, 100 * g / hz / s, 100 * x / hz / s, s, kib / 1024 }'
done
