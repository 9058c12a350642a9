#!/usr/bin/env bash
# Pictures of every screen of the real client: the test build of the program
# against a stand-in service, with a delivery driven through the real plug-in
# by the fake game, on a virtual screen of its own. Saves one PNG per screen
# into docs/screens (or the folder given), with the Current trip view at the
# size a 1366 x 728 work area gives the window (894 x 712) beside it as
# current-trip-894x712.png, and says, per screen, whether its solid colour
# regions and the edges of its texts were right.
#   tools/screenshots.sh [OUT_DIR]
# The tours of tests/screens run side by side, each in a prefix and on a
# screen of its own: at scale 1, at 894 x 712, at 144 DPI, in Czech and in
# Russian. Every tour's pictures also go to BUILD_DIR/screens/<tour>.
# SCREENS_PREFIX starts the names of the Wine prefixes in the build tree
# (default: screens).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/docs/screens}" && cd "${1:-$root/docs/screens}" && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" screen_tour
prefix="${SCREENS_PREFIX:-screens}"
main_views=current-trip,overlay-full-drive,overlay-full-card,logbook,overview

# name, then the runner's prefix options and the tour's options; the same
# tours as tests/screens/CMakeLists.txt.
tours=(
  "scale-1|--prefix $prefix|--window 940x748"
  "894x712|--prefix ${prefix}894 --screen 1366x728|--window 894x712"
  "144dpi|--prefix ${prefix}144 --dpi 144 --screen 2560x1440|--window 1410x1122"
  "cs|--prefix ${prefix}cs --screen 1366x728|--window 894x712 --language cs --only signin-cs,$main_views"
  "ru|--prefix ${prefix}ru|--window 940x748 --language ru --only signin-ru,$main_views"
)

stop_all() {
  for p in "$prefix" "${prefix}894" "${prefix}144" "${prefix}cs" "${prefix}ru"; do
    "$build/wine-run.sh" --prefix "$p" --stop || true
  done
}
trap stop_all EXIT

pids=()
for tour in "${tours[@]}"; do
  IFS='|' read -r name runner options <<<"$tour"
  dir="$build/screens/$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  locale=()
  # A Czech Windows user: the prefix's processes and the tour's alike.
  [ "$name" = cs ] && locale=(env LC_ALL=cs_CZ.UTF-8)
  # shellcheck disable=SC2086 # the options are words
  "${locale[@]}" "$build/wine-run.sh" $runner "$build/bin/screen_tour.exe" --check $options --save "Z:$dir" \
    >"$dir/tour.log" 2>&1 &
  pids+=($!)
done

status=0
i=0
for tour in "${tours[@]}"; do
  name="${tour%%|*}"
  code=0
  wait "${pids[$i]}" || code=$?
  i=$((i + 1))
  echo "== $name (exit $code)"
  grep -E '^(ok|FAIL|could not)' "$build/screens/$name/tour.log" || tail -5 "$build/screens/$name/tour.log"
  [ "$code" = 0 ] || status=1
done

cp "$build/screens/scale-1/"*.png "$out/"
if [ -f "$build/screens/894x712/current-trip.png" ]; then
  cp "$build/screens/894x712/current-trip.png" "$out/current-trip-894x712.png"
fi
exit "$status"
