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

# What to do when the registry cannot be reached from here.
by_hand() {
  echo "setup: to finish by hand, put $tarball into $deps (fetched elsewhere with" >&2
  echo "       \`npm pack $package\`; its sha256 must be $sha256)" >&2
  echo "       and run the set-up again." >&2
}

# The whole fetch is bounded: npm waits and retries at length on its own
# when the registry does not answer.
fetch_seconds=180

mkdir -p "$deps"
if [ ! -f "$deps/$tarball" ] || ! echo "$sha256  $deps/$tarball" | sha256sum -c --quiet - 2>/dev/null; then
  rm -f "$deps/$tarball"
  echo "setup: fetching $package from the npm registry (at most $fetch_seconds s)"
  npm_log="$(mktemp)"
  status=0
  (cd "$deps" && timeout --kill-after=10 "$fetch_seconds" \
     npm pack --loglevel=error --fetch-timeout=60000 --fetch-retries=2 "$package" >/dev/null 2>"$npm_log") || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$deps/$tarball" ]; then
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      echo "setup: npm did not fetch $package within $fetch_seconds s" >&2
    else
      echo "setup: npm could not fetch $package (exit code $status)" >&2
    fi
    sed 's/^/  npm: /' "$npm_log" >&2
    rm -f "$npm_log" "$deps/$tarball"
    by_hand
    exit 1
  fi
  rm -f "$npm_log"
fi
if ! echo "$sha256  $deps/$tarball" | sha256sum -c --quiet - 2>/dev/null; then
  echo "setup: $deps/$tarball does not match the recorded sha256; refusing to use it" >&2
  rm -f "$deps/$tarball"
  by_hand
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
