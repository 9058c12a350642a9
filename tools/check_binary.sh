#!/usr/bin/env bash
# Checks a PE file's imports (and optionally its exports) with objdump.
#   check_binary.sh FILE [--exports name,name,...] [--allow-import dll ...]
# Imports must be system DLLs: the Windows API sets and the DLLs that every
# Windows 10 installation has.
set -euo pipefail
file="$1"; shift
exports=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --exports) exports="$2"; shift 2 ;;
    --allow-import) extra+=("$(echo "$2" | tr 'A-Z' 'a-z')"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
objdump="${OBJDUMP:-x86_64-w64-mingw32-objdump}"
dump="$("$objdump" -p "$file")"

system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
  ws2_32.dll winhttp.dll crypt32.dll bcrypt.dll d2d1.dll dwrite.dll windowscodecs.dll
  shlwapi.dll comctl32.dll msvcrt.dll ucrtbase.dll dwmapi.dll uxtheme.dll imm32.dll
  winmm.dll version.dll rpcrt4.dll shcore.dll winsqlite3.dll ntdll.dll psapi.dll "
status=0
while read -r dll; do
  lower="$(echo "$dll" | tr 'A-Z' 'a-z')"
  case "$lower" in api-ms-win-*) continue ;; esac
  if [[ "$system_dlls" == *" $lower "* ]]; then continue; fi
  allowed=0
  for a in "${extra[@]:-}"; do [ "$a" = "$lower" ] && allowed=1; done
  [ $allowed -eq 1 ] && continue
  echo "$file imports a non-system DLL: $dll"
  status=1
done < <(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p')

if [ -n "$exports" ]; then
  want="$(echo "$exports" | tr ',' '\n' | sort)"
  have="$(printf '%s\n' "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&/^[[:space:]]*\[/{print $NF;next} t&&!/^[[:space:]]*\[/{t=0}' | sort)"
  if [ "$want" != "$have" ]; then
    echo "$file exports differ. expected:"; echo "$want"; echo "found:"; echo "$have"
    status=1
  fi
fi
exit $status
