#!/usr/bin/env bash
# Without a GPU the window is drawn in software, and finding that out must leave no OpenGL driver
# (nor the LLVM a software one brings) loaded in the game: its maps are read while it plays on a
# virtual X server. Exits 77 (skipped) when no virtual X server is installed or the machine has a
# hardware OpenGL.
#   windowed-keeps-no-gl-driver.sh GAME SCRATCH_DIR
set -uo pipefail
source "$(dirname "$0")/virtual-x.sh"
echo "at 4 quit" > "$scratch/quit.script"
XDG_STATE_HOME="$scratch/state" timeout 120 xvfb-run -a bash -c '
  "$1" --windowed --script "$2/quit.script" --seed 1 2> "$2/err" &
  game=$!
  sleep 2.5
  cat "/proc/$game/maps" > "$2/maps"
  wait "$game"' _ "$game" "$scratch"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "the game exited with $rc"
  cat "$scratch/err"
  exit 1
fi
if ! grep -q "drawn in software" "$scratch/err"; then
  echo "a hardware renderer was chosen: skipped"
  exit 77
fi
if grep -i -E "llvm|_dri\.so|gallium|libGLX_mesa" "$scratch/maps"; then
  echo "an OpenGL driver is still loaded in the game (above)"
  exit 1
fi
echo "drawn in software with no OpenGL driver loaded"
