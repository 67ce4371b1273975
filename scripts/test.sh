#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Set-up included.
#   BUILD_DIR   build folder (default: build)
#   BUILD_TYPE  CMake build type (default: the project's, RelWithDebInfo)
#   SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer
#   CC, CXX     the compilers of a new build folder (e.g. clang-14, clang++-14)
#   JOBS        parallel build and test jobs (default: every core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
sanitize=OFF; [ "${SANITIZE:-0}" = 1 ] && sanitize=ON
type=()
[ -n "${BUILD_TYPE:-}" ] && type=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
cmake -S "$root" -B "$build" -G Ninja -DGAME_SANITIZE=$sanitize "${type[@]}" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
cd "$build"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300
