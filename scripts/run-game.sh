#!/usr/bin/env bash
# Builds the game and runs the host headless on the stand-in content: it writes
# a trace and a screenshot into out/ (or OUT_DIR). Set-up included. Extra
# arguments go to the host (see `host --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
out=${OUT_DIR:-$root/out}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target host
# A tree without the game's content pack still runs: the host then starts on
# an empty resource root.
mkdir -p "$out/writable" "$build/content"
"$build/host/host" \
  --resources "$build/content" \
  --writable "$out/writable" \
  --frames 600 \
  --trace "$out/trace.jsonl" \
  --screenshot "599:$out/frame-599.png" \
  "$@"
echo "trace: $out/trace.jsonl"
