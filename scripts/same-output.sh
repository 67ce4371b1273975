#!/usr/bin/env bash
# Whether a change left what the game does and draws alone: runs the whole
# game (run-game.sh's host command), a seeded endless run with scripted
# touches and the two level views, drawn, and keeps their traces (with every
# level node and body of the endless run and the views written out at a few
# frames) and screenshots.
#   scripts/same-output.sh record DIR    keeps them under DIR (before a change)
#   scripts/same-output.sh compare DIR   runs again and compares with DIR: the
#                                        traces byte for byte, the screenshots
#                                        pixel for pixel; exit 1 on a difference
# BUILD_DIR as in run-game.sh (the host and build/content of that build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mode=${1:-}
reference=${2:-}
if [[ ( $mode != record && $mode != compare ) || -z $reference ]]; then
  echo "usage: $0 record|compare DIR" >&2
  exit 2
fi
host=$build/host/host
content=$build/content
# One folder for every run: the writable folder's path reaches the traces.
out=$build/same-output-run
rm -rf "$out"
mkdir -p "$out"

# The whole game from a first launch. The map is not shot: its displays
# draw from the system's random stream, which no option seeds.
shots=()
for stage in 100:comics 220:main-menu 385:loading 400:fade-to-run 450:run-tutorial \
             1100:run 2400:result 2430:fade-to-upgrades 2550:upgrades; do
  shots+=(--screenshot "${stage%%:*}:$out/game-${stage#*:}.png")
done
"$host" --resources "$content" --writable "$out/game-writable" --clock 1700000000 --seed 1 --frames 2560 \
  --input "$root/scripts/whole-game.input" --trace "$out/game.jsonl" "${shots[@]}" 2> "$out/game.log"

# The endless run: rise, sink and fire, tutorial and info panel skipped.
cat > "$out/endless-store.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>HelpDisable</key><integer>1</integer><key>UPGRADE_INFO_LAYER</key><integer>1</integer></dict></plist>
PLIST
: > "$out/endless.input"
for ((frame = 10; frame < 1800; frame += 40)); do
  echo "$frame touch began 1 640 360" >> "$out/endless.input"
  echo "$((frame + 20)) touch ended 1 640 360" >> "$out/endless.input"
  echo "$((frame + 25)) touch began 2 90 630" >> "$out/endless.input"
  echo "$((frame + 27)) touch ended 2 90 630" >> "$out/endless.input"
done
endless_shots=()
for frame in 300 900 1500; do endless_shots+=(--screenshot "$frame:$out/endless-$frame.png"); done
"$host" --resources "$content" --writable "$out/endless-writable" --clock 1700000000 --store "$out/endless-store.plist" \
  --play 8 --seed 7 --frames 1800 --input "$out/endless.input" --trace "$out/endless.jsonl" \
  --nodes 300 --nodes 900 --nodes 1500 "${endless_shots[@]}" 2> "$out/endless.log"

# The level views.
"$host" --resources "$content" --level Levels/Gallery.lvplist --physics-shapes --frames 60 \
  --screenshot "59:$out/gallery.png" --nodes 59 --trace "$out/gallery.jsonl" 2> "$out/gallery.log"
"$host" --resources "$content" --level Levels/ActorGallery.lvplist --size 1920x1280 --frames 3 \
  --screenshot "2:$out/actors.png" --nodes 2 --trace "$out/actors.jsonl" 2> "$out/actors.log"

if [[ $mode == record ]]; then
  rm -rf "$reference"
  mkdir -p "$(dirname "$reference")"
  mv "$out" "$reference"
  echo "recorded under $reference"
  exit 0
fi
status=0
for trace in "$reference"/*.jsonl; do
  name=$(basename "$trace")
  if cmp -s "$trace" "$out/$name"; then
    echo "same trace: $name"
  else
    echo "DIFFERENT trace: $name (the new one is in $out)"
    status=1
  fi
done
python3 "$root/scripts/png_difference.py" "$reference" "$out" || status=1
exit $status
