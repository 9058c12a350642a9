#!/usr/bin/env bash
# Pictures of every screen of the real client: the test build of the program
# against a stand-in service, with a delivery driven through the real plug-in
# by the fake game, on a virtual screen of its own. Saves one PNG per screen
# into docs/screens (or the folder given) and says, per screen, whether its
# solid colour regions showed the expected colours.
#   tools/screenshots.sh [OUT_DIR]
# SCREENS_PREFIX overrides the Wine prefix (default: in the build tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/docs/screens}" && cd "${1:-$root/docs/screens}" && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" screen_tour
prefix="${SCREENS_PREFIX:-$build/wineprefix-screens}"
fb="$(mktemp -d)"
trap 'rm -rf "$fb"; WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT
bash "$root/tests/drawing/renderer_test_run.sh" "$prefix" "$fb" "$build/bin/screen_tour.exe" --check --save "Z:$out"
