#!/usr/bin/env bash
# Fails when a file of the client includes a header of a folder above its
# own or beside it, when a file sits outside the known folders, or when a
# source is missing from its folder's CMake file. The core's wings inside
# client/core have a check of their own (check_wings.sh).
#
# The layers, lowest first. A file includes headers of its own folder and of
# the folders in the rows before its own; folders in one row never include
# each other.
#   check_layers.sh [ROOT]            check
#   check_layers.sh --counts [ROOT]   also print the include arrows by folder
set -euo pipefail
counts=0
if [ "${1:-}" = "--counts" ]; then counts=1; shift; fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
client="$root/client"
layers=(
  "core drawing"
  "ui"
  "setup overlay"
  "window/kit window/data"
  "window/shell"
  "window/signin window/desk window/views"
  "app"
)
# The row of each folder; a folder not listed has none (-1 below).
declare -A row=()
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do row[$folder]=$i; done
done

status=0
fail() { echo "$1" >&2; status=1; }
declare -A arrows=()

# The folder a file of client/ belongs to: the first part of its path, and
# for the main window the first two. Empty when the file lies outside them.
folder_of() {
  local relative="$1" rest
  case "$relative" in
    core/*|drawing/*) folder="${relative%%/*}" ;;
    window/*/*/*) folder="" ;;
    window/*/*) rest="${relative#window/}"; folder="window/${rest%%/*}" ;;
    */*/*) folder="" ;;
    */*) folder="${relative%%/*}" ;;
    *) folder="" ;;
  esac
}

while IFS= read -r -d '' file; do
  relative="${file#"$client"/}"
  case "$relative" in
    window/CMakeLists.txt|window/README.md) continue ;;
  esac
  folder_of "$relative"
  own=-1
  [ -n "$folder" ] && own="${row[$folder]:--1}"
  if [ "$own" -lt 0 ]; then
    fail "client/$relative: outside the known folders (tools/check_layers.sh lists them)"
    continue
  fi

  case "$relative" in
    *.cpp|*.h|*.rc|*.inc) ;;
    *) continue ;;
  esac
  while IFS=: read -r line target; do
    [ -n "$line" ] || continue
    case "$target" in
      window/*/*) rest="${target#window/}"; target_folder="window/${rest%%/*}" ;;
      */*) target_folder="${target%%/*}" ;;
      *) continue ;;  # beside the file
    esac
    other="${row[$target_folder]:--1}"
    if [ "$other" -lt 0 ]; then
      fail "client/$relative:$line: includes $target, outside the known folders"
    elif [ "$target_folder" != "$folder" ] && [ "$other" -ge "$own" ]; then
      if [ "$other" -eq "$own" ]; then
        fail "client/$relative:$line: $folder includes $target_folder/ (beside it)"
      else
        fail "client/$relative:$line: $folder includes $target_folder/ (upward)"
      fi
    fi
    key="$folder -> $target_folder"
    arrows[$key]=$(( ${arrows[$key]:-0} + 1 ))
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "$file" \
             | sed -E 's#^([0-9]+):.*"([^"]+)"#\1:\2#')

  # Each source is named in its folder's CMake file (the core's in
  # sources.cmake, which check_wings.sh reads).
  case "$relative" in
    core/*) continue ;;
    *.cpp|*.rc) ;;
    *) continue ;;
  esac
  dir="$client/$folder"
  name="$(basename "$relative")"
  cmake_files=("$dir"/CMakeLists.txt)
  for extra in "$dir"/*.cmake; do [ -f "$extra" ] && cmake_files+=("$extra"); done
  if ! grep -qFw "$name" "${cmake_files[@]}" 2>/dev/null; then
    fail "client/$relative: not listed in client/$folder/CMakeLists.txt"
  fi
done < <(find "$client" -type f -print0 | sort -z)

if [ "$counts" -eq 1 ]; then
  for key in "${!arrows[@]}"; do echo "${arrows[$key]} $key"; done | sort -k2
fi
[ "$status" -eq 0 ] && echo "client layers: every include runs down, every file in a known folder, every source listed"
exit "$status"
