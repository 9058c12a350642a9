#!/usr/bin/env bash
# The layer check on copies of the client, each with one planted fault: it
# must pass on the clean copy and fail on each fault, naming it.
#   check_layers_faults.sh ROOT
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
# plant NAME EXPECTED COMMAND...: a fresh copy, the fault made by COMMAND in
# it, then the check must fail and print EXPECTED.
plant() {
  local name="$1" expected="$2"
  shift 2
  rm -rf "$work/copy"
  mkdir -p "$work/copy"
  cp -r "$root/client" "$work/copy/client"
  (cd "$work/copy" && "$@")
  local output rc=0
  output="$(bash "$root/tools/check_layers.sh" "$work/copy" 2>&1)" || rc=$?
  if [ "$rc" -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL $name: exit $rc, expected \"$expected\", got:" >&2
    echo "$output" >&2
    status=1
  else
    echo "ok   $name: $(grep -F -- "$expected" <<<"$output")"
  fi
}

rm -rf "$work/copy" && mkdir -p "$work/copy" && cp -r "$root/client" "$work/copy/client"
if ! bash "$root/tools/check_layers.sh" "$work/copy" >/dev/null; then
  echo "FAIL the clean copy does not pass" >&2
  status=1
fi

plant "upward include" "overlay includes window/kit/ (upward)" \
  sed -i '0,/^#include "/s//#include "window\/kit\/desk_layout.h"\n&/' client/overlay/overlay_window.cpp
plant "include beside" "window/views includes window/signin/ (beside it)" \
  sed -i '0,/^#include "/s//#include "window\/signin\/signin_logic.h"\n&/' client/window/views/overview_plan.cpp
plant "file outside the folders" "client/window/stray.cpp: outside the known folders" \
  cp client/window/views/overview_plan.cpp client/window/stray.cpp
plant "unknown folder included" "includes widgets/button.h, outside the known folders" \
  sed -i '0,/^#include "/s//#include "widgets\/button.h"\n&/' client/window/desk/desk_frame.cpp
plant "source not listed" "client/window/views/route_plan.cpp: not listed in client/window/views/CMakeLists.txt" \
  cp client/window/views/overview_plan.cpp client/window/views/route_plan.cpp
exit "$status"
