#!/usr/bin/env bash
# Pipe <transcript>.in into the engine and compare what it writes with <transcript>.out, byte for
# byte; the exit status must be 0. When <transcript>.err exists, standard error must match it.
# A transcript whose input needs pauses is a script instead, <transcript>.in.sh, whose output is
# piped in as it is written. When <transcript>.sed exists, the engine's output goes through it
# first (to mask figures that depend on time, such as the thinking line's centiseconds).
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

if [[ -f $transcript.in.sh ]]; then
  bash "$transcript.in.sh" | timeout 60 "$engine" >"$scratch/raw" 2>"$scratch/err"
  status=${PIPESTATUS[1]}  # the engine's own status: the script may meet a closed pipe
else
  timeout 60 "$engine" <"$transcript.in" >"$scratch/raw" 2>"$scratch/err"
  status=$?
fi
if [[ -f $transcript.sed ]]; then
  sed -E -f "$transcript.sed" "$scratch/raw" >"$scratch/out"
else
  mv "$scratch/raw" "$scratch/out"
fi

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
