#!/usr/bin/env bash
# Fresh machine to test verdict: setup, build, ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
cd "${BUILD_DIR:-$root/build}"
# A test that fails is run once more, and its first failure stays in the
# output: under Wine on a loaded machine a program that has passed can still
# be ended by a SIGKILL from outside (the runner names it), and a newcomer's
# first run must not fail on that. A fault fails both runs.
ctest --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 "$@"
