#!/usr/bin/env bash
# The long soak of a run: a seeded endless run of 20 minutes of game time
# (72,000 frames at 1/60 s) headless on the generated content, a touch held
# and released every half second. It prints the host's peak memory and the
# trace's last events; the host's exit code is the result. Extra arguments
# go to the host (for instance --seed N). BUILD_DIR and OUT_DIR as in
# run-game.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${OUT_DIR:-$root/out/soak}
frames=${FRAMES:-72000}
mkdir -p "$out"
rm -rf "$out/writable"
cat > "$out/store.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>HelpDisable</key><integer>1</integer><key>UPGRADE_INFO_LAYER</key><integer>1</integer></dict></plist>
PLIST
: > "$out/input.txt"
for ((frame = 10; frame < frames; frame += 30)); do
  if (( (frame / 30) % 2 == 0 )); then state=began; else state=ended; fi
  echo "$frame touch $state 1 640 360" >> "$out/input.txt"
done
/usr/bin/env time -v "$build/host/host" --headless --resources "$build/content" --writable "$out/writable" \
  --frames "$frames" --store "$out/store.plist" --play 8 --seed 1 --input "$out/input.txt" \
  --trace "$out/trace.jsonl" "$@" 2> "$out/host.log" || { tail -20 "$out/host.log"; exit 1; }
grep -E "Maximum resident set size|Elapsed" "$out/host.log"
tail -3 "$out/trace.jsonl"
