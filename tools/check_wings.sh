#!/usr/bin/env bash
# Fails when a file of the core includes a header of a higher wing. The wings,
# lowest first; a file may include its own wing and the ones before it.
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
[ "$status" -eq 0 ] && echo "core wings: every include runs down (${wings[*]})"
exit "$status"
