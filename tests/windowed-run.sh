#!/usr/bin/env bash
# The bot plays a few seconds in a real window on a virtual X server, once per renderer (only the
# first loads the GL driver); fails unless every run exits 0, which in the sanitizer build includes
# the leak check at exit. Exits 77 (skipped) when no virtual X server is installed.
#   windowed-run.sh GAME SCRATCH_DIR
set -uo pipefail
source "$(dirname "$0")/virtual-x.sh"
failed=0
for renderer in opengl software; do
  rc=0
  SDL_RENDER_DRIVER=$renderer XDG_STATE_HOME="$scratch/state" \
    timeout 240 xvfb-run -a "$game" --data-dir "$scratch/$renderer" --bot --seconds 5 \
    >"$scratch/$renderer.out" 2>"$scratch/$renderer.err" || rc=$?
  used=$(grep -m 1 -o "renderer '[a-z0-9]*'" "$scratch/$renderer.err")
  if [ "$rc" -eq 0 ]; then
    echo "$renderer: ok, $used"
  else
    echo "$renderer: exit $rc, $used"
    cat "$scratch/$renderer.err"
    failed=1
  fi
done
exit "$failed"
