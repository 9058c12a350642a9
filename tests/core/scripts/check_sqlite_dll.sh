#!/usr/bin/env bash
# The stand-in winsqlite3.dll: system imports only, and every function of our
# import list among its exports (else a program fails to load under Wine).
#   check_sqlite_dll.sh DLL DEF CHECK_BINARY
set -euo pipefail
dll="$1"; def="$2"; check_binary="$3"
bash "$check_binary" "$dll"
exports="$(${OBJDUMP:-x86_64-w64-mingw32-objdump} -p "$dll" |
  awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&/^[ \t]*\[/{print $NF;next} t&&!/^[ \t]*\[/{t=0}')"
status=0
while read -r name; do
  grep -qx "$name" <<<"$exports" || { echo "$dll does not export $name"; status=1; }
done < <(sed -n '/^EXPORTS/,$p' "$def" | grep -E '^sqlite3_')
exit $status
