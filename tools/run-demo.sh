#!/usr/bin/env bash
# The main job for now: the fake game loads the real haulwyn.dll and plays a
# short scripted drive while a small reader prints what the block shows.
# Installs what is missing and builds first; safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
fi
# Only what the demo needs, so that it does not wait for the whole tree.
cmake --build "$build" --parallel "$(nproc)" --target haulwyn haulwyn-fake-game block_reader_demo
run="$build/wine-run.sh"
"$run" --prepare

"$run" "$build/bin/block_reader_demo.exe" --seconds 120 &
reader=$!
trap 'kill "$reader" 2>/dev/null || true' EXIT
sleep 1
"$run" "$build/bin/haulwyn-fake-game.exe" --frame-ms 25
wait "$reader"
trap - EXIT
