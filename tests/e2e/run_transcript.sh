#!/usr/bin/env bash
# Pipe <transcript>.in into the engine and compare what it writes with <transcript>.out, byte for
# byte; the exit status must be 0. When <transcript>.err exists, standard error must match it.
# A 32-bit x86 engine is compared with <transcript>.i386.out instead, when that file exists.
# Usage: run_transcript.sh <engine binary> <transcript path without extension>
set -uo pipefail

engine=$1
transcript=$2
if [[ ! -x $engine ]]; then
  echo "engine binary not found: $engine" >&2
  exit 2
fi

expected=$transcript.out
# ELF e_machine (offset 18, little endian) is 3 for 32-bit x86.
machine=$(od -An -tu2 -j18 -N2 "$engine" | tr -d ' ')
if [[ $machine == 3 && -f $transcript.i386.out ]]; then
  expected=$transcript.i386.out
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

timeout 60 "$engine" <"$transcript.in" >"$scratch/out" 2>"$scratch/err"
status=$?

failed=0
if [[ $status -ne 0 ]]; then
  echo "exit status $status, expected 0" >&2
  failed=1
fi
show_difference() {  # expected file, actual file, channel name
  if ! cmp -s "$1" "$2"; then
    echo "$3 differs from $1:" >&2
    diff -u "$1" "$2" | cut -c1-200 | head -n 60 >&2
    failed=1
  fi
}
show_difference "$expected" "$scratch/out" "standard output"
if [[ -f $transcript.err ]]; then
  show_difference "$transcript.err" "$scratch/err" "standard error"
fi
exit $failed
