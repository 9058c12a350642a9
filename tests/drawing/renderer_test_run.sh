#!/usr/bin/env bash
# Kept for tests registered the old way: runs a program in a prefix of the
# one Wine runner, with a screen of its own, and stops that prefix after it.
#   renderer_test_run.sh BUILD/wineprefix-NAME FRAMEBUFFER_DIR program.exe [args...]
# The frame buffer folder is the runner's own now (HAULWYN_SCREEN_FILE); the
# argument is ignored. New tests use haulwyn_add_test(... PREFIX NAME).
set -eu
prefix="$1"
shift 2
run="$(dirname "$prefix")/wine-run.sh"
name="${prefix##*/wineprefix-}"
status=0
"$run" --prefix "$name" "$@" || status=$?
"$run" --prefix "$name" --stop
exit "$status"
