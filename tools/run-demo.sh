#!/usr/bin/env bash
# The main job: the real client runs under Wine, its window on the build's
# virtual screen (Xvfb), signed in to a stand-in service; the fake game
# (eurotrucks2.exe) loads the real haulwyn.dll and drives a delivery, which
# the client's recording engine reads from the block, records and uploads. At
# the end a screenshot of the window is saved and the job is printed as the
# service recorded it.
#   run-demo.sh            screenshot in build/demo/client.png
# Installs what is missing and builds first; safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
# Only what the demo needs, so that it does not wait for the whole tree.
bash "$root/tools/build.sh" haulwyn fake_game_eurotrucks2 haulwyn-standin-service haulwyn-client-test client_demo
# Every Wine program runs through the build's runner, which also gives Wine a
# UTF-8 locale when ours is not one (file names outside ASCII need it).
run="$build/wine-run.sh"
"$run" --prepare

mkdir -p "$build/demo"
shot="$build/demo/client.png"
rm -f "$shot"
log="$(mktemp)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$log"
  # The prefix's virtual screen and wineserver go with the demo.
  "$run" --stop
}
trap cleanup EXIT

# The stand-in service picks a free port and says which.
"$run" "$build/bin/haulwyn-standin-service.exe" >"$log" 2>&1 &
pids+=($!)
tail -f "$log" --pid=$$ 2>/dev/null &
pids+=($!)
base=""
for _ in $(seq 1 300); do
  base="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" | head -n 1 || true)"
  [ -n "$base" ] && break
  sleep 0.1
done
if [ -z "$base" ]; then
  echo "run-demo: the stand-in service did not start" >&2
  exit 1
fi

# The client as a user has it: its window, its engine ticking once a second.
# The Windows path of the screenshot is the Unix one on Wine's drive Z:.
"$run" "$build/bin/client_demo.exe" --api-base "$base" --shot "Z:${shot//\//\\}" --timeout 150 &
driver=$!
pids+=($driver)
sleep 5
# A drive slow enough for the engine's one-second tick to see every step.
"$run" "$build/bin/eurotrucks2.exe" --frame-ms 150
status=0
wait "$driver" || status=$?
"$run" "$build/bin/client_demo.exe" --quit-service "$base" >/dev/null 2>&1 || true
sleep 1
[ -f "$shot" ] && echo "run-demo: screenshot of the client in $shot"
exit "$status"
