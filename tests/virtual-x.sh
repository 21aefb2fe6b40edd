# Sourced by the windowed test scripts, with GAME and SCRATCH_DIR as their arguments: sets `game`
# and `scratch`, exits 77 (skipped) without a virtual X server, and empties the scratch folder.
game=$1
scratch=$2
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "xvfb-run or Xvfb is not installed: skipped"
  exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
