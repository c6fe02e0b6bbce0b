#!/usr/bin/env bash
# Lines after a restart on a filled table: the start position searched, then the position after
# 1. e4, then the start position again, whose table entries now end most lines a few plies in.
# Every line of a complete iteration from depth 8 on holds at least six plies (no line here meets
# a mate, a draw or a repetition), and every move comes with a reply to ponder. Each search is
# waited for, so the test takes its time on a slow or loaded machine.
# Usage: whole_lines_restart.sh <engine binary>
set -uo pipefail

engine=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

coproc ENGINE { timeout 300 "$engine" 2>&1; }
send() { printf '%s\n' "$@" >&"${ENGINE[1]}"; }
# Copy the engine's lines to the transcript up to one that starts with $1.
read_until() {
  local line
  while IFS= read -r line <&"${ENGINE[0]}"; do
    printf '%s\n' "$line" >>"$scratch/out"
    [[ $line == "$1"* ]] && return 0
  done
  echo "the engine ended before \"$1\"" >&2
  exit 1
}

send uci
read_until uciok
for search in 'position startpos|go depth 11' 'position startpos moves e2e4|go depth 10' 'position startpos|go depth 9'; do
  send "${search%|*}" "${search#*|}"
  read_until bestmove
done
send quit
wait

failed=0
short=$(awk '$1 == "info" && $2 == "depth" && $3 >= 8 {
  for (i = 1; i <= NF && $i != "pv"; i++) {}
  if (NF - i < 6) print
}' "$scratch/out")
if [[ -n $short ]]; then
  printf 'lines shorter than six plies:\n%s\n' "$short" >&2
  failed=1
fi
lone=$(grep '^bestmove' "$scratch/out" | grep -v ' ponder ')
if [[ -n $lone ]]; then
  printf 'moves without a reply to ponder:\n%s\n' "$lone" >&2
  failed=1
fi
deep=$(awk '$1 == "info" && $2 == "depth" && $3 >= 8' "$scratch/out" | wc -l)
if ((deep < 6)); then
  echo "only $deep lines of depth 8 or more:" >&2
  cat "$scratch/out" >&2
  failed=1
fi
exit $failed
