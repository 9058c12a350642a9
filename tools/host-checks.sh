#!/usr/bin/env bash
# Builds the modules that include no Windows header for this Linux host and
# checks them under AddressSanitizer and UndefinedBehaviorSanitizer:
#   host-checks.sh tests  BUILD_DIR   g++ build, runs the host tests
#   host-checks.sh fuzz   BUILD_DIR   clang build, runs each fuzzer for a bounded time
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="$1"
build="$2"
jobs="$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

case "$mode" in
  tests)
    cmake -S "$root" -B "$build" -G Ninja -DHAULWYN_HOST_CHECKS=ON \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
    cmake --build "$build" --parallel "$jobs"
    cd "$build" && ctest --output-on-failure --parallel "$jobs"
    ;;
  fuzz)
    cmake -S "$root" -B "$build" -G Ninja -DHAULWYN_HOST_CHECKS=ON -DHAULWYN_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$build" --parallel "$jobs"
    seconds="${HAULWYN_FUZZ_SECONDS:-20}"
    # Side by side: each fuzzer is one process on one core for its time, so
    # together they take the time of one.
    names=()
    pids=()
    for fuzzer in "$build"/tests/host/fuzz_*; do
      [ -x "$fuzzer" ] || continue
      name="$(basename "$fuzzer")"
      corpus="$root/tests/fuzz/corpus/${name#fuzz_}"
      work="$build/corpus/${name#fuzz_}"
      mkdir -p "$work"
      # New inputs go to the build's own folder; the committed seeds are read only.
      "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" "$corpus" > "$build/$name.log" 2>&1 &
      names+=("$name")
      pids+=($!)
    done
    status=0
    for i in "${!pids[@]}"; do
      name="${names[$i]}"
      echo "== $name for ${seconds}s"
      if ! wait "${pids[$i]}"; then
        tail -40 "$build/$name.log"
        status=1
      else
        grep -E 'stat::number_of_executed_units|Done' "$build/$name.log" | tail -2
      fi
    done
    exit $status
    ;;
  *) echo "usage: host-checks.sh tests|fuzz BUILD_DIR" >&2; exit 2 ;;
esac
