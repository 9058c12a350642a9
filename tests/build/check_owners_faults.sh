#!/usr/bin/env bash
# The owner check on copies of the tree, each with one planted call: it must
# pass on the clean copy (which holds the font loader's own Release
# definitions and a test's counted releases) and on a copy where a comment
# names a release, and fail on each planted call, naming it.
#   check_owners_faults.sh ROOT
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folders=(client tests tools/bench plugin)

fresh_copy() {
  rm -rf "$work/copy"
  mkdir -p "$work/copy/tools"
  local folder
  for folder in "${folders[@]}"; do cp -r "$root/$folder" "$work/copy/$folder"; done
}

status=0
# plant NAME FILE CALL COMMAND...: a fresh copy, the call planted in FILE by
# COMMAND, then the check must fail with a line "FILE:<line>: CALL...".
plant() {
  local name="$1" file="$2" call="$3"
  shift 3
  fresh_copy
  (cd "$work/copy" && "$@")
  local output rc=0 expected="^$file:[0-9]+: $call"
  output="$(bash "$root/tools/check_owners.sh" "$work/copy" 2>&1)" || rc=$?
  if [ "$rc" -eq 0 ] || ! grep -qE -- "$expected" <<<"$output"; then
    echo "FAIL $name: exit $rc, expected \"$file:<line>: $call\", got:" >&2
    echo "$output" >&2
    status=1
  else
    echo "ok   $name: $(grep -E -- "$expected" <<<"$output")"
  fi
}

# passes NAME COMMAND...: a fresh copy changed by COMMAND still passes.
passes() {
  local name="$1"
  shift
  fresh_copy
  (cd "$work/copy" && "$@")
  local output
  if ! output="$(bash "$root/tools/check_owners.sh" "$work/copy" 2>&1)"; then
    echo "FAIL $name: the check failed:" >&2
    echo "$output" >&2
    status=1
  else
    echo "ok   $name: passes"
  fi
}

# after_first_include FILE TEXT: TEXT as a line of its own after FILE's first
# #include line.
after_first_include() {
  sed -i "0,/^#include .*/s//&\n$2/" "$1"
}
# at_end FILE TEXT: TEXT as the last line of FILE.
at_end() {
  printf '%s\n' "$2" >>"$1"
}

passes "the clean tree" true
passes "a comment that names a release" \
  after_first_include client/window/desk/desk_loads.cpp '\/\/ CloseHandle, RegCloseKey and ->Release() are the owners'"'"' job.'

plant "CloseHandle in the window" client/window/desk/desk_loads.cpp CloseHandle \
  at_end client/window/desk/desk_loads.cpp 'inline void stray(HANDLE h) { CloseHandle(h); }'
plant "a COM reference released by hand" client/window/signin/language_picker.cpp "Release\\(\\)" \
  at_end client/window/signin/language_picker.cpp 'inline void stray(IUnknown* p) { p->Release(); }'
plant "fclose in a plain module" client/overlay/overlay_prefs.cpp fclose \
  at_end client/overlay/overlay_prefs.cpp 'inline void stray(std::FILE* f) { std::fclose(f); }'
plant "a converter of setup's own" client/setup/steam_folders_win.cpp MultiByteToWideChar \
  at_end client/setup/steam_folders_win.cpp 'inline int stray(const char* s) { return MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0); }'
plant "RegCloseKey in a test" tests/window/shell/autostart_test.cpp RegCloseKey \
  at_end tests/window/shell/autostart_test.cpp 'inline void stray(HKEY k) { RegCloseKey(k); }'
plant "a test's Release outside a check" tests/drawing/font_loader_test.cpp "Release\\(\\)" \
  at_end tests/drawing/font_loader_test.cpp 'inline void stray(IUnknown* p) { p->Release(); }'
plant "a test's own converter" tests/app/client_demo.cpp WideCharToMultiByte \
  at_end tests/app/client_demo.cpp 'inline int stray(const wchar_t* s) { return WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr); }'
plant "UnmapViewOfFile in the plug-in" plugin/plugin_main.cpp UnmapViewOfFile \
  at_end plugin/plugin_main.cpp 'inline void stray(void* v) { UnmapViewOfFile(v); }'
plant "DeleteObject in a bench" tools/bench/view_paint_bench.cpp DeleteObject \
  at_end tools/bench/view_paint_bench.cpp 'inline void stray(HGDIOBJ o) { DeleteObject(o); }'
exit "$status"
