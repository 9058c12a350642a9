#!/usr/bin/env bash
# Fails when a UTF-8/UTF-16 conversion is written outside core/base/utf16, or
# when a handle, a COM reference or a C file is given back by hand outside
# the owner headers, in the client, the tests, the benches and the plug-in.
#   check_owners.sh [ROOT]
#
# The owners: Owner<Kind> (core/base/owner.h) with the Win32 kinds in
# core/base/win_handles.h and the window kinds and paired-call scopes in
# ui/ui_handles.h; ComPtr (drawing/com_ptr.h) for COM references. The
# plug-in includes nothing of the client: SharedMemoryRegion is its one
# owner, of its one mapping.
#
# Not a release call: a COM object's own Release (a definition, never written
# after "->" or "."), a comment, and a test's check of a reference count
# (EXPECT_EQ(x->Release(), n)).
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
folders=(client tests tools/bench plugin)
converter_home=client/core/base/utf16_win.cpp
owner_files=(
  client/core/base/owner.h
  client/core/base/win_handles.h
  client/ui/ui_handles.h
  client/drawing/com_ptr.h
  plugin/shared_memory_region.cpp
)
converters='MultiByteToWideChar|WideCharToMultiByte'
releases='CloseHandle|RegCloseKey|DeleteObject|DeleteDC|ReleaseDC|DestroyIcon|DestroyCursor|DestroyMenu'
releases+='|DestroyAcceleratorTable|fclose|FreeLibrary|UnmapViewOfFile|WinHttpCloseHandle|LocalFree|GlobalFree'
releases+='|HeapFree|CoTaskMemFree|SysFreeString|BCryptCloseAlgorithmProvider|BCryptDestroyHash|BCryptDestroyKey'
releases+='|FindClose|EndPaint|CloseClipboard|GlobalUnlock|UnregisterClassW'

is_owner_file() {
  local file="$1" owner
  for owner in "${owner_files[@]}"; do [ "$file" = "$owner" ] && return 0; done
  return 1
}

status=0
present=()
for folder in "${folders[@]}"; do [ -d "$root/$folder" ] && present+=("$folder"); done
files="$(cd "$root" && find "${present[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | wc -l)"
# Lines that name a converter or a release, as "file:line:text"; each is
# judged below without its // comment (one that starts the line or follows
# a space or ; { }, so that "http://" stays).
hits="$(cd "$root" && grep -rnE --include='*.cpp' --include='*.h' --include='*.c' \
          "\\b($converters|$releases)\\b|(->|\\.)[[:space:]]*Release[[:space:]]*\\(" "${present[@]}" || true)"
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  text="$(sed -E 's#(^|[[:space:];{}])//.*$#\1#' <<<"${rest#*:}")"
  if call="$(grep -oE "\\b($converters)\\b" <<<"$text" | head -1)" && [ -n "$call" ]; then
    if [ "$file" != "$converter_home" ]; then
      echo "$file:$line: $call: convert through core/base/utf16 (widen, narrowUtf8)" >&2
      status=1
    fi
  fi
  is_owner_file "$file" && continue
  if call="$(grep -oE "\\b($releases)[[:space:]]*\\(" <<<"$text" | head -1)" && [ -n "$call" ]; then
    echo "$file:$line: ${call%%[[:space:](]*}: give it back through an owner (core/base/owner.h, win_handles.h, ui/ui_handles.h)" >&2
    status=1
  fi
  if grep -qE "(->|\\.)[[:space:]]*Release[[:space:]]*\\(" <<<"$text"; then
    # A test may count references: the Release inside an EXPECT_/ASSERT_.
    case "$file" in
      tests/*) grep -qE "\\b(EXPECT|ASSERT)_[A-Z]+\\(.*(->|\\.)[[:space:]]*Release[[:space:]]*\\(" <<<"$text" && continue ;;
    esac
    echo "$file:$line: Release(): hold the reference in a ComPtr (drawing/com_ptr.h)" >&2
    status=1
  fi
done <<<"$hits"

[ "$status" -eq 0 ] && echo "owners: $files files, every UTF conversion through core/base/utf16, every release in an owner"
exit "$status"
