#!/usr/bin/env bash
# Builds the game and plays it headless from a first launch on the stand-in
# content, with the touches of scripts/whole-game.input: intro comics, main
# menu, map, loading, a run of level 0, its result and Continue to the boat
# upgrades. Writes the trace and a screenshot of each stage into out/ (or
# OUT_DIR). Set-up included. JOBS sets the build's parallel jobs (default:
# every core). Extra arguments go to the host (see `host --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
out=${OUT_DIR:-$root/out}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target host
# A first launch every time: a writable folder left from an earlier run would
# skip the comics and the tutorial.
rm -rf "$out/writable"
mkdir -p "$out/writable" "$build/content"
# A fixed clock and seed (the frame time is fixed by default), so that every
# run writes the same trace.
shots=()
for stage in 100:comics 220:main-menu 280:map 350:map-board 385:loading 450:run-tutorial \
             1100:run 2400:result 2550:upgrades; do
  shots+=(--screenshot "${stage%%:*}:$out/${stage#*:}.png")
done
"$build/host/host" \
  --resources "$build/content" \
  --writable "$out/writable" \
  --clock 1700000000 \
  --seed 1 \
  --frames 2560 \
  --input "$root/scripts/whole-game.input" \
  --trace "$out/trace.jsonl" \
  "${shots[@]}" \
  "$@"
echo "trace: $out/trace.jsonl, screenshots: $out/*.png"
