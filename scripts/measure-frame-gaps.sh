#!/usr/bin/env bash
# The worst frame gap per event of the game in a window under a virtual X server: the logo
# handing over to the game, the menu opening and closing, the first spawn of every monster kind of
# both acts, a change to each world and each change of act. One scripted run (--dev
# --log-frame-gaps, seed 1, a new game) plays them all a few seconds apart; each logged gap goes to
# the last event begun before it (the logo's by what the game was doing), a quiet second at the
# start standing for the frames no event touches. GAP_RUNS runs (default 3).
# Usage: scripts/measure-frame-gaps.sh [GAME_BINARY]
# DETAIL=1 also prints every gap with the event it went to. Reports only; exits non-zero only when a run
# itself fails.
set -euo pipefail

game="${1:-build/release/totembound}"
runs="${GAP_RUNS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v xvfb-run > /dev/null || { echo "frame gaps: skipped (no xvfb-run)"; exit 0; }

# Lines "SECONDS GROUP|EVENT" for the attribution and "at SECONDS COMMAND" for the game.
events="$work/events"
script="$work/gaps.script"
: > "$events"
: > "$script"
event() { echo "$1 $2" >> "$events"; }
at() { echo "at $*" >> "$script"; }

# Monsters stand a little inside the screen's right edge, clear of the hero, one kind a time.
spawn_kinds() {
  local first="$1" last="$2" start="$3" x="$4" y="$5" t
  for mob in $(seq "$first" "$last"); do
    t="$(awk -v s="$start" -v k=$((mob - first)) 'BEGIN { print s + 0.5 * k }')"
    event "$t" "first spawn|mob $mob"
    at "$t" spawn "$mob" "$x" $((y - 120 + (mob - first) % 8 * 32))
  done
}
# "WORLD X Y" targets, one every 2.5 s from `start`.
teleports() {
  local t="$1"
  shift
  while (($#)); do
    event "$t" "world change|to world $1"
    at "$t" teleport "$1" "$2" "$3"
    shift 3
    t="$(awk -v t="$t" 'BEGIN { print t + 2.5 }')"
  done
}

event 2 "at rest|standing"
event 3 "menu|open"
at 3 key down m
at 3.05 key up m
event 4 "menu|close"
at 4 key down back
at 4.05 key up back
# The hero starts at (336, 528) on the Prairie.
spawn_kinds 0 14 5 600 528
teleports 13 1 1024 1024 2 1024 1024 3 512 512 0 336 528
# Collecting the first act's totems opens the way to the second.
event 23 "totems|collected"
for mob in $(seq 0 14); do at 23 totem "$mob"; done
event 23.5 "act change|to act 1"
at 23.5 act 1
# The second act starts at (400, 368) in the Forest.
spawn_kinds 15 29 27.5 660 368
teleports 35.5 5 512 1536 6 1024 1024 7 1024 1024 8 1024 1024
event 45.5 "act change|to act 0"
at 45.5 act 0
event 49.5 "at rest|end"
at 50 quit

for run in $(seq "$runs"); do
  XDG_DATA_HOME="$work/xdg" XDG_STATE_HOME="$work/xdg" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --windowed --dev --log-frame-gaps --script "$script" --seed 1 > "$work/out" 2> "$work/err" || {
    echo "failed: windowed run $run" >&2
    tail -5 "$work/err" >&2
    exit 1
  }
  grep -o "frame gap: .*" "$work/err" | sed "s/^/$run /" >> "$work/gaps" || true
done
touch "$work/gaps"

# Every logged gap as "GROUP|EVENT MS", then the worst per group and per event.
awk -v runs="$runs" -v detail="${DETAIL:-0}" '
  FNR == NR { start[++n] = $1; sub(/^[^ ]+ /, ""); name[n] = $0; next }
  {
    ms = $4 + 0; seconds = $(NF - 2) + 0
    if ($0 ~ /at (logo|cross-fade)/) { key = "logo to game|logo" }
    else { key = ""; for (i = 1; i <= n && start[i] <= seconds; ++i) key = name[i]; if (key == "") key = "logo to game|logo" }
    if (detail) printf "    run %d: %6.1f ms at %s s, %s (%s)\n", $1, ms, seconds, key, $0 > "/dev/stderr"
    split(key, part, "|"); group = part[1]
    if (ms > groupWorst[group]) { groupWorst[group] = ms; groupAt[group] = part[2] }
    count[group]++
  }
  END {
    split("logo to game|at rest|menu|first spawn|world change|act change|totems", order, "|")
    printf "worst frame gap per event, windowed, %d runs (budget 25 ms; gaps of 25 ms or less are not logged)\n", runs
    for (i = 1; i in order; ++i) {
      g = order[i]
      if (g in groupWorst) printf "  %-13s %6.1f ms (%s), %d gaps over 25 ms\n", g, groupWorst[g], groupAt[g], count[g]
      else printf "  %-13s   none over 25 ms\n", g
    }
  }' "$events" "$work/gaps"
