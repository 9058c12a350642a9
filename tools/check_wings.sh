#!/usr/bin/env bash
# Fails when a file of the core includes a header of a higher wing, when a
# file sits outside the wings, or when a wing's source is missing from
# client/core/sources.cmake. The wings, lowest first; a file may include its
# own wing and the ones before it.
#   check_wings.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
wings=(base block outbox service recording)
rank() { local i; for i in "${!wings[@]}"; do [ "${wings[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }

status=0
for dir in "$root"/client/core/*/; do
  wing="$(basename "$dir")"
  own="$(rank "$wing")"
  if [ "$own" -lt 0 ]; then
    echo "client/core/$wing: not a known wing (tools/check_wings.sh lists them)" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line target; do
    [ -n "$file" ] || continue
    other="$(rank "$target")"
    if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then
      echo "${file#"$root"/}:$line: $wing includes core/$target/ (upward)" >&2
      status=1
    fi
  done < <(grep -rnoE '^#include "core/[a-z_]+/' "$dir" | sed -E 's#^([^:]+):([0-9]+):\#include "core/([a-z_]+)/#\1:\2:\3#')
done
for file in "$root"/client/core/*; do
  [ -f "$file" ] || continue
  case "$(basename "$file")" in
    CMakeLists.txt|sources.cmake) ;;
    *) echo "client/core/$(basename "$file"): outside the wings" >&2; status=1 ;;
  esac
done

for file in "$root"/client/core/*/*.cpp; do
  relative="${file#"$root"/client/core/}"
  if ! grep -q "\${_core}/$relative\b" "$root/client/core/sources.cmake"; then
    echo "client/core/$relative: not listed in client/core/sources.cmake" >&2
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "core wings: every include runs down, every source listed (${wings[*]})"
exit "$status"
