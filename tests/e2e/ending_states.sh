#!/usr/bin/env bash
# End of input, and "quit", end the program at once in every state: thinking on a long clock,
# pondering, analysing, paused in each of these and paused while idle. Each case sends its lines,
# waits, then ends its input (or sends "quit" and keeps the input open); the engine must exit
# with status 0 within a generous bound.
# Usage: ending_states.sh <engine binary>
set -uo pipefail
engine=$1
bound_s=5

# name | lines before the wait | lines after the wait ("" ends the input there)
cases=(
  "thinking, fixed time|xboard\nnew\nst 600\ne2e4\n|"
  "thinking, clock|xboard\nnew\nlevel 0 100 0\ntime 600000\notim 600000\ne2e4\n|"
  "pondering|xboard\nnew\nhard\nsd 3\ne2e4\n|"
  "analysing|xboard\nnew\nanalyze\n|"
  "paused thinking|xboard\nnew\nst 600\ne2e4\npause\n|"
  "paused pondering|xboard\nnew\nhard\nsd 3\ne2e4\n|pause\n"
  "paused analysing|xboard\nnew\nanalyze\npause\n|"
  "paused idle|xboard\npause\n|"
  "quit while paused thinking|xboard\nnew\nst 600\ne2e4\npause\n|quit\n"
  "quit while paused pondering|xboard\nnew\nhard\nsd 3\ne2e4\npause\n|quit\n"
  "quit while paused idle|xboard\npause\n|quit\n"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkfifo "$scratch/input"

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name before after <<<"$entry"
  hold=0  # after "quit" the input stays open, so only the command can end the program
  [[ $after == *quit* ]] && hold=$((bound_s + 5))
  { printf '%b' "$before"; sleep 0.5; printf '%b' "$after"; exec sleep "$hold"; } >"$scratch/input" &
  writer=$!
  start=$(date +%s%N)
  "$engine" >/dev/null 2>&1 <"$scratch/input"
  status=$?
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
  if ((status != 0 || elapsed_ms > 500 + bound_s * 1000)); then
    echo "$name: status $status after $elapsed_ms ms (expected 0 within ${bound_s} s of the input's end)" >&2
    failed=1
  fi
done
exit $failed
