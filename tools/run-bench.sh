#!/usr/bin/env bash
# The benchmark: set-up, a build of what it needs, then the full run under
# Wine, which prints its figures. Extra arguments go to the program
# (--quick: a few passes, no figures).
#   run-bench.sh --client [ARGS]   the running client instead (haulwyn_client_bench)
#   run-bench.sh --paint [ARGS]    the paint of each screen (haulwyn_view_paint_bench),
#                                  at 96 DPI and then in a prefix at 144 DPI
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
# Only the benchmark and what it loads, so that it does not wait for the whole tree.
program=haulwyn_bench
mode="${1:-}"
case "$mode" in
  --client) program=haulwyn_client_bench; shift ;;
  --paint) program=haulwyn_view_paint_bench; shift ;;
esac
bash "$root/tools/build.sh" haulwyn "$program"
# Every Wine program runs through the build's runner, which also gives Wine a
# UTF-8 locale when ours is not one (file names outside ASCII need it).
run="$build/wine-run.sh"
"$run" --prepare
# The program finds haulwyn.dll and winsqlite3.dll beside itself.
status=0
"$run" "$build/bin/$program.exe" "$@" || status=$?
"$run" --stop
if [ "$mode" = "--paint" ]; then
  # The DPI is read when a prefix's wineserver starts: a prefix of its own.
  "$run" --prefix dpi144 --dpi 144 "$build/bin/$program.exe" "$@" || status=$?
  "$run" --prefix dpi144 --stop
fi
exit "$status"
