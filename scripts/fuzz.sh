#!/usr/bin/env bash
# Runs one fuzz target for a number of minutes on one core:
#   scripts/fuzz.sh TARGET MINUTES [libFuzzer options...]
# TARGET is a folder of fuzz/ (property_list, image, ...); its fuzz.dict, if
# any, gives libFuzzer the tokens of the format. The target builds
# with clang-14 under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ (or BUILD_DIR), with JOBS parallel jobs (default: every core).
# It starts from the target's seeds and regressions, grows a working corpus
# in the build folder, and keeps any failing input as
# build-fuzz/findings/TARGET/crash-... to be added to fuzz/TARGET/regressions/
# once mended. Exits non-zero on a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET MINUTES [libFuzzer options...]" >&2
  exit 2
fi
target=$1 minutes=$2
shift 2
if [ ! -f "$root/fuzz/$target/FuzzEntry.cpp" ]; then
  echo "fuzz: no target '$target' (folders of fuzz/: $(cd "$root/fuzz" && ls -d */ | tr -d / | tr '\n' ' '))" >&2
  exit 2
fi
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build-fuzz}
# Several targets may build at once into one folder: configure once.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DGAME_FUZZ=ON -DGAME_SANITIZE=ON -DGAME_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target "fuzz_$target"
corpus="$build/corpus/$target" findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
# The engine and the level runtime log every refused input; only libFuzzer's
# and the sanitizers' reports are kept on the terminal (close_fd_mask=3
# closes the target's standard output and error).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
dictionary=()
[ -f "$root/fuzz/$target/fuzz.dict" ] && dictionary=(-dict="$root/fuzz/$target/fuzz.dict")
cd "$findings"
exec "$build/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -close_fd_mask=3 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$findings/" "${dictionary[@]}" "$@" \
  "$corpus" "$root/fuzz/$target/seeds" "$root/fuzz/$target/regressions"
