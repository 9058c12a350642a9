#!/usr/bin/env bash
# The Wine runner's promises, with runner_check.exe:
#   runner_check.sh wine-run.sh runner_check.exe
set -uo pipefail
run="$1"
program="$2"
failed=0
fail() { echo "runner_check: $*" >&2; failed=1; }

# The program's exit code is the runner's.
"$run" "$program" exit 7 >/dev/null 2>&1
code=$?
[ "$code" = 7 ] || fail "exit 7 came back as $code"

# A program still running at its limit is ended, and the report's
# backtraces name our source lines.
out="$("$run" --seconds 3 "$program" hang 2>&1)"
code=$?
[ "$code" = 124 ] || fail "a hung program ended the runner with $code, not 124"
grep -q "runner_check.exe did not end within 3 s" <<<"$out" || fail "no word of the hang"
grep -q 'wmain.*runner_check\.cpp:[0-9]' <<<"$out" || fail "the backtraces do not name wmain in runner_check.cpp"
grep -q "^waiting" <<<"$out" || fail "the program's own output is missing"

# A program of ours that the program left running still holds its output:
# the runner names it and waits for it, so its output arrives too.
out="$("$run" --seconds 60 "$program" leave 5 2>&1)"
code=$?
[ "$code" = 0 ] || fail "leaving a program running ended the runner with $code"
grep -q "runner_check.exe\"* linger 5 (waited for)" <<<"$out" || fail "the lingering program is not named"
grep -q "^lingered" <<<"$out" || fail "the lingering program's output is missing"

if [ "$failed" != 0 ]; then
  echo "--- last output"
  echo "$out"
  exit 1
fi
echo "runner_check: all passed"
