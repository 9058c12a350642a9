#!/usr/bin/env bash
# The main job: the fake game (eurotrucks2.exe) loads the real haulwyn.dll and
# drives a delivery; the recording engine (in a console host until the main
# window exists) reads the block, records the job and uploads its batches to
# a stand-in service; at the end the job is printed as the service recorded it.
# Installs what is missing and builds first; safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
# Only what the demo needs, so that it does not wait for the whole tree.
bash "$root/tools/build.sh" haulwyn fake_game_eurotrucks2 haulwyn-standin-service collector_host
# Every Wine program runs through the build's runner, which also gives Wine a
# UTF-8 locale when ours is not one (file names outside ASCII need it).
run="$build/wine-run.sh"
"$run" --prepare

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

"$run" "$build/bin/collector_host.exe" --api-base "$base" --poll-ms 250 --timeout 120 --quit-service &
host=$!
pids+=($host)
sleep 3
# A drive long enough for the engine to see each step at its pace.
"$run" "$build/bin/eurotrucks2.exe" --frame-ms 40
status=0
wait "$host" || status=$?
sleep 1
exit "$status"
