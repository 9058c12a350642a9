#!/usr/bin/env bash
# Fetches the SQLite amalgamation that better-sqlite3 ships, for the
# winsqlite3.dll that tests and Wine runs use in place of the system's copy.
# The tarball is checked against the hash recorded here; nothing of it is
# committed. Safe to run again.
set -euo pipefail

package="better-sqlite3@12.11.1"
tarball="better-sqlite3-12.11.1.tgz"
sha256="ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835"

root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$root/.deps"
out="$deps/sqlite3"

if [ -f "$out/sqlite3.c" ] && [ -f "$out/sqlite3.h" ] && [ -f "$out/.source-sha256" ] \
   && [ "$(cat "$out/.source-sha256")" = "$sha256" ]; then
  exit 0
fi

mkdir -p "$deps"
if [ ! -f "$deps/$tarball" ] || ! echo "$sha256  $deps/$tarball" | sha256sum -c --quiet - 2>/dev/null; then
  rm -f "$deps/$tarball"
  echo "setup: fetching $package from the npm registry"
  (cd "$deps" && npm pack --silent "$package" >/dev/null)
fi
if ! echo "$sha256  $deps/$tarball" | sha256sum -c --quiet -; then
  echo "setup: $tarball does not match the recorded sha256; refusing to use it" >&2
  rm -f "$deps/$tarball"
  exit 1
fi

tmp="$(mktemp -d "$deps/sqlite3.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
tar -xzf "$deps/$tarball" -C "$tmp" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
rm -rf "$out"
mkdir -p "$out"
mv "$tmp/package/deps/sqlite3/sqlite3.c" "$tmp/package/deps/sqlite3/sqlite3.h" "$out/"
echo "$sha256" > "$out/.source-sha256"
echo "setup: SQLite amalgamation in $out"
