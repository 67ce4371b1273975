#!/usr/bin/env bash
# The session soak: endless runs chained in one drawn process, through the
# result screen, the boat upgrades, the main menu, the map's endless TV and
# the loading screen, by the scene-relative touches of scripts/session.input
# (rise, sink, fire in the runs), until 20 minutes of play (time inside runs)
# have passed. It prints the runs, the resident memory at each minute of play,
# the peak, and the frame cost of the first and the last minute of play
# (scripts/soak_report.py), and fails when memory or frame cost do not stay
# flat. FRAMES (default 130000) bounds the session; PLAY_MINUTES (default 20)
# is the play it must reach. Extra arguments go to the host (--seed N, --size).
# BUILD_DIR and OUT_DIR as in run-game.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${OUT_DIR:-$root/out/soak}
frames=${FRAMES:-130000}
mkdir -p "$out"
rm -rf "$out/writable"
/usr/bin/env time -v "$build/host/host" --resources "$build/content" --writable "$out/writable" \
  --frames "$frames" --store "$root/scripts/session-store.plist" --play 8 --seed 1 --clock 1700000000 \
  --input "$root/scripts/session.input" --trace "$out/trace.jsonl" --frame-stats "$out/frames.jsonl" \
  "$@" 2> "$out/host.log" || { tail -20 "$out/host.log"; exit 1; }
grep -E "Maximum resident set size|Elapsed" "$out/host.log"
python3 "$root/scripts/soak_report.py" "$out/trace.jsonl" "$out/frames.jsonl" --play-minutes "${PLAY_MINUTES:-20}"
