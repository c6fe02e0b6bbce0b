#!/usr/bin/env bash
# The bench's total node count is the search's regression signature: it must equal the count
# recorded in bench/signature. A change to the search that moves it records the new count in the
# same commit and says why.
# It runs as "brimvale bench", which must exit with status 0 without reading standard input.
# Usage: bench_signature.sh <engine binary> <signature file>
set -uo pipefail
engine=$1
expected=$(tr -d '[:space:]' <"$2")
output=$(mktemp)
trap 'rm -f "$output"' EXIT
printf 'ping 1\n' | timeout 600 "$engine" bench >"$output"
status=$?
last=$(tr -d '\r' <"$output" | grep -a '^bench ' | tail -n 1)
actual=$(awk '{print $2}' <<<"$last")
echo "$last"
if [[ $status -ne 0 ]]; then
  echo "brimvale bench exited with status $status" >&2
  exit 1
fi
if grep -q pong "$output"; then
  echo "brimvale bench answered a command from standard input" >&2
  exit 1
fi
if [[ $actual != "$expected" ]]; then
  echo "bench signature $actual, expected $expected (recorded in $2)" >&2
  exit 1
fi
