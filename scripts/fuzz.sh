#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each one for SECONDS (default 600) on seed corpora
# made from the real maps, the map fixtures, real saves, scripts, command lines and pictures. The targets
# run side by side. New inputs collect in build/fuzz/corpus/, crashes in build/fuzz/artifacts/.
# Exit status 1 when a target found a fault; its log says which input.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
root=$(pwd)
out=$root/build/fuzz
release=$root/build/release

# The game and its assets come from the release build: real saves are made with it, and the
# store target runs the game scene on its art and maps.
cmake --preset release >/dev/null
cmake --build --preset release --target totembound -j "$(nproc)" >/dev/null
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

targets=(tmx_fuzz script_fuzz command_line_fuzz store_fuzz save_edit_fuzz image_fuzz)
seeds=$out/seeds
rm -rf "$seeds"
for t in "${targets[@]}"; do mkdir -p "$seeds/$t" "$out/corpus/$t" "$out/artifacts" "$out/logs"; done

# Maps: the map, NUL, its tileset, NUL, a template; the target writes them as map.tmx, t.tsx, t.tx.
template=tests/fixtures/tmx/features/templates/chest.tx
tileset=$release/assets/TileMaps/terrain.tsx
n=0
for map in "$release"/assets/TileMaps/*.tmx tests/fixtures/tmx/*/*.tmx; do
  sheet=$tileset
  case $map in tests/*) sheet=tests/fixtures/tmx/tilesets/terrain.tsx ;; esac
  { sed -e 's#source="[^"]*\.tsx"#source="t.tsx"#g' -e 's#template="[^"]*"#template="t.tx"#g' "$map"
    printf '\0'; cat "$sheet"; printf '\0'; cat "$template"; } > "$seeds/tmx_fuzz/map$((n++))"
done

# Scripts: the first byte 1 allows developer commands.
script_seed() { printf '\1%s\n' "$2" > "$seeds/script_fuzz/$1"; }
script_seed keys $'# walk\nat 0 key down left\nat 0.5 key up left\nat 1 key down a\nat 1.2 key up back\nat 2 quit'
script_seed touch $'at 0.1 touch down 100 200\nat 0.2 touch move 120.5 -3\nat 0.3 touch up 1e3 0'
script_seed dev $'at 1.7 teleport 3 528 528\nat 1.8 face north\nat 2 spawn 3 48 48 middle 2.5\nat 2 spawn 4 60 60 boss\nat 2.1 kill 100\nat 2.2 hp 3 50\nat 2.3 classlv 20\nat 2.4 give 12 3\nat 2.5 gold 100\nat 2.6 totem 5 12\nat 2.7 equiptotem 1 5\nat 2.8 save\nat 2.9 dump out.json\nat 3 quit'

# Command lines: arguments separated by NUL.
cli_seed() { local name=$1; shift; printf '%s\0' "$@" > "$seeds/command_line_fuzz/$name"; }
cli_seed play --windowed --scale 2 --scale-mode letterbox --lang ko --data-dir d --assets a --seed 7
cli_seed headless --headless --dev --script s.txt --dump-state o.json --screenshot o.png --at 2.5 --seconds 3
cli_seed tools --dump-catalog items --dump-tmx m.tmx --stress 10 --bot playthrough --verbose --help --version
cli_seed record --fullscreen --record r.txt

# Pictures: the tiny fixtures, and real art of each kind (palette, grey, truecolour with alpha).
cp tests/fixtures/world/layers/*.png "$seeds/image_fuzz/"
for picture in Images/skins/tx_goblin_hold.png Images/effects/ArrowEffect.png Images/Shadow.png TileMaps/terrain.png; do
  cp "$release/assets/$picture" "$seeds/image_fuzz/$(basename "$picture")"
done

# Saves: real stores written by the game, one KEY=VALUE a line; their keys make the dictionary.
save_seed() {
  local name=$1 data=$seeds/data-$1
  printf '%s\n' "$2" > "$seeds/$name.txt"
  "$release/totembound" --headless --dev --seed 3 --data-dir "$data" --script "$seeds/$name.txt" 2>/dev/null
  sqlite3 "$data/save.db" "SELECT key || '=' || value FROM kv" > "$seeds/store_fuzz/$name"
}
save_seed new $'at 1.7 save\nat 1.8 quit'
save_seed rich $'at 1.7 classlv 40\nat 1.7 gold 123456\nat 1.7 give 12 5\nat 1.7 give 30 11\nat 1.7 give 50\nat 1.7 totem 5 12\nat 1.7 totem 9 30\nat 1.7 equiptotem 0 5\nat 1.7 equiptotem 3 9\nat 1.8 save\nat 1.9 teleport 3 528 528\nat 2 save\nat 2.1 quit'
cut -d= -f1 "$seeds"/store_fuzz/* | sort -u | sed 's/.*/"&="/' > "$seeds/store.dict"

run_target() {
  local t=$1 extra=()
  [ "$t" = store_fuzz ] && extra=(-dict="$seeds/store.dict")
  TB_FUZZ_ASSETS=$release/assets "$out/fuzz/$t" "${extra[@]}" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=2560 -max_len=200000 -close_fd_mask=3 -artifact_prefix="$out/artifacts/$t-" -print_final_stats=1 \
    "$out/corpus/$t" "$seeds/$t" > "$out/logs/$t.log" 2>&1
}
pids=()
for t in "${targets[@]}"; do run_target "$t" & pids+=($!); done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: $(grep -E '^stat::number_of_executed_units' "$out/logs/$t.log" | awk '{print $2}') runs, no fault"
  else
    failed=1
    echo "$t: FAULT (log: $out/logs/$t.log)"
    grep -E 'ERROR|property failed|Test unit written|SUMMARY' "$out/logs/$t.log" | head -8
  fi
done
exit $failed
