#!/usr/bin/env bash
# The bench's total node count is the search's regression signature: it must equal the count
# recorded in bench/signature. A change to the search that moves it records the new count in the
# same commit and says why.
# Usage: bench_signature.sh <engine binary> <signature file>
set -uo pipefail
engine=$1
expected=$(tr -d '[:space:]' <"$2")
last=$(printf 'bench\nquit\n' | timeout 600 "$engine" | tr -d '\r' | grep -a '^bench ' | tail -n 1)
actual=$(awk '{print $2}' <<<"$last")
echo "$last"
if [[ $actual != "$expected" ]]; then
  echo "bench signature $actual, expected $expected (recorded in $2)" >&2
  exit 1
fi
