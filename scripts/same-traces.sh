#!/usr/bin/env bash
# Checks that a change leaves what the game does as it was: the traces of the
# whole-game run (run-game.sh's host command and input), a seeded endless run
# with scripted touches and node dumps, and the node lines of the two gallery
# levels.
#   scripts/same-traces.sh record DIR    writes the traces into DIR
#   scripts/same-traces.sh compare DIR   writes them again and compares them
#                                        byte for byte with those of DIR
# BUILD_DIR picks the build (default build/); record and compare with the same
# build type, since the compiler's optimisations may move the last bits of a float.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
mode=${1:-}
reference=${2:-}
if [[ ($mode != record && $mode != compare) || -z $reference ]]; then
  echo "usage: $0 record|compare DIR" >&2
  exit 2
fi
host=$build/host/host
content=$build/content
work=$build/same-traces
rm -rf "$work"
mkdir -p "$work"
log=$work/host.log

record() {
  local out=$1
  mkdir -p "$out"
  local shots=()
  for frame in 100 220 280 350 385 450 1100 2400 2550; do shots+=(--screenshot "$frame:$work/shot-$frame.png"); done
  rm -rf "$work/writable"
  "$host" --resources "$content" --writable "$work/writable" --clock 1700000000 --seed 1 --frames 2560 \
    --input "$root/scripts/whole-game.input" --trace "$out/whole-game.jsonl" "${shots[@]}" >> "$log" 2>&1

  cat > "$work/store.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>HelpDisable</key><integer>1</integer><key>UPGRADE_INFO_LAYER</key><integer>1</integer></dict></plist>
PLIST
  # Rise and fall every half second, a shot between.
  : > "$work/endless.input"
  for ((frame = 10; frame < 3600; frame += 30)); do
    if (( (frame / 30) % 2 == 0 )); then state=began; else state=ended; fi
    echo "$frame touch $state 1 640 360" >> "$work/endless.input"
    if (( frame % 60 == 10 )); then
      echo "$((frame + 5)) touch began 2 90 630" >> "$work/endless.input"
      echo "$((frame + 8)) touch ended 2 90 630" >> "$work/endless.input"
    fi
  done
  rm -rf "$work/writable"
  "$host" --headless --resources "$content" --writable "$work/writable" --clock 1700000000 --frames 3600 \
    --store "$work/store.plist" --play 8 --seed 3 --input "$work/endless.input" \
    --nodes 300 --nodes 1200 --nodes 2400 --trace "$out/endless.jsonl" >> "$log" 2>&1

  rm -rf "$work/writable"
  "$host" --headless --resources "$content" --writable "$work/writable" --clock 1700000000 \
    --level Levels/Gallery.lvplist --frames 60 --nodes 59 --trace "$out/gallery.jsonl" >> "$log" 2>&1
  rm -rf "$work/writable"
  "$host" --headless --resources "$content" --writable "$work/writable" --clock 1700000000 --size 1920x1280 \
    --level Levels/ActorGallery.lvplist --frames 60 --nodes 2 --nodes 59 --trace "$out/actor-gallery.jsonl" \
    >> "$log" 2>&1
  # The writable folder's path shows in the traces; it is not the game's doing.
  sed -i "s|$work/writable|WRITABLE|g" "$out"/*.jsonl
}

if [[ $mode == record ]]; then
  record "$reference"
  wc -l "$reference"/*.jsonl
  exit 0
fi
record "$work/now"
status=0
for trace in "$reference"/*.jsonl; do
  name=$(basename "$trace")
  if cmp -s "$trace" "$work/now/$name"; then
    echo "same: $name ($(wc -l < "$trace") lines)"
  else
    echo "DIFFERENT: $name"
    diff "$trace" "$work/now/$name" | head -10
    status=1
  fi
done
exit $status
