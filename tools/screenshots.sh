#!/usr/bin/env bash
# Pictures of every screen of the real client: the test build of the program
# against a stand-in service, with a delivery driven through the real plug-in
# by the fake game, on a virtual screen of its own. Saves one PNG per screen
# into docs/screens (or the folder given) and says, per screen, whether its
# solid colour regions showed the expected colours.
#   tools/screenshots.sh [OUT_DIR]
# SCREENS_PREFIX names the Wine prefix in the build tree (default: screens).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/docs/screens}" && cd "${1:-$root/docs/screens}" && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" screen_tour
prefix="${SCREENS_PREFIX:-screens}"
trap '"$build/wine-run.sh" --prefix "$prefix" --stop || true' EXIT
"$build/wine-run.sh" --prefix "$prefix" "$build/bin/screen_tour.exe" --check --save "Z:$out"
