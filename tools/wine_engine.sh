#!/usr/bin/env bash
# The Windows engine under Wine, run as the native engine is: brimvale.exe ($BRIMVALE_WINDOWS_EXE,
# else build-win/brimvale.exe of this repository) with the arguments given, standard input and
# output passed through. The exe ends its lines with CR LF, as Windows programs do; the CR is
# taken off both channels here, line by line as they come (for a tool that talks to the engine),
# so that transcripts and tools written for the native engine compare its output as they are.
# The exit status is the engine's.
# Usage: tools/wine_engine.sh [ARGUMENT...]
set -o pipefail
tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exe=${BRIMVALE_WINDOWS_EXE:-$tools_dir/../build-win/brimvale.exe}
[[ -f $exe ]] || { echo "wine_engine: no Windows engine at $exe" >&2; exit 2; }
export WINEDEBUG=-all
# Standard error goes through the inner sed, standard output (by descriptor 3) the outer one.
{
  wine "$exe" "$@" 2>&1 >&3 3>&- | sed -u 's/\r$//' >&2 3>&-
  exit "${PIPESTATUS[0]}"
} 3>&1 | sed -u 's/\r$//'
