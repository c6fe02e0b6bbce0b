#!/usr/bin/env bash
# Checks that tools/xboard_match.sh sees each kind of fault: Fairy-Max behind tools/engine_relay.sh
# breaks the protocol in one way per case, and the match must end with the expected exit status
# and name the fault. Needs xboard, xvfb and fairymax. Prints one line per case; fails if any
# case fails.
#
#   tools/xboard_match_selftest.sh [JOBS]
set -uo pipefail

tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
match=$tools_dir/xboard_match.sh
engine=/usr/games/fairymax
relay() { echo "$tools_dir/engine_relay.sh${*:+ $*} $engine"; }

# name | first engine | second engine | extra options | expected status | expected report text
cases=(
  "no fault|$(relay)|$(relay)|-m 6|0|no fault of the first engine"
  "one game|$(relay)|$(relay)|-g 1 -m 6|0|+0 =1 -0 in 1 judged game(s)"
  "ten games in one log|$(relay)|$(relay)|-g 10 -m 2|0|+0 =10 -0 in 10 judged game(s)"
  "illegal move|$(relay --fault illegal --at 3)|$(relay)||1|game 1: illegal move:"
  "illegal first move|$(relay --fault illegal --at 1)|$(relay)||1|game 1: illegal move: e2e5"
  "time loss|$(relay --fault silent --at 2)|$(relay)||1|game 1: time loss"
  "time loss, fixed time per move|$(relay --fault silent --at 2)|$(relay)|-g 1 -s 1|1|game 1: time loss"
  "crash|$(relay --fault exit --at 2)|$(relay)||1|game 1: crash: ended with exit status 139"
  "false claim|$(relay --fault claim --at 2)|$(relay)||1|protocol error: False draw claim"
  "error line|$(relay --fault error --at 2)|$(relay)|-m 6|1|the engine said \"Error (unknown command): go\""
  "move sent twice|$(relay --fault twice --at 2)|$(relay)||1|game 1: illegal move:"
  "refused move|$(relay --fault reject --at 2)|$(relay)||1|the engine said \"Illegal move: "
  "hang|$(relay --fault mute --at 2)|$(relay)|-g 2 -t 20|1|crash: hung, XBoard still waited for ping"
  "fault in the second game|$(relay --fault illegal --at 16)|$(relay)|-g 2 -m 12|1|game 2: illegal move:"
  "opponent crash|$(relay)|$(relay --fault exit --at 2)|-r 0|3|opponent crashed (ended with exit status 139"
  "opponent crash, replay|$(relay)|$(relay --fault exit --at 2)|-r 1|3|game 2   first engine black"
  "opponent illegal|$(relay)|$(relay --fault illegal --at 2)||0|opponent: illegal move:"
)

# The cases mostly wait for XBoard's clocks, so several run at once (JOBS, default 4).
parallel=${1:-4}
results=$(mktemp -d "${TMPDIR:-/tmp}/xboard_match_selftest.XXXXXX") || exit 2

run_case() { # index entry
  local name first second options expected_status expected_text report status
  IFS='|' read -r name first second options expected_status expected_text <<<"$2"
  # shellcheck disable=SC2086 # the options are words
  report=$("$match" -c '0 0:05 0' $options -1 "$first" -2 "$second" -o "$results/logs$1" 2>&1)
  status=$?
  if [[ $status == "$expected_status" && $report == *"$expected_text"* ]]; then
    echo "ok    $name" >"$results/$1"
  else
    {
      echo "FAIL  $name: status $status (expected $expected_status), report:"
      sed 's/^/      /' <<<"$report"
    } >"$results/$1"
  fi
}

running=0
for index in "${!cases[@]}"; do
  if ((running >= parallel)); then
    wait -n
    running=$((running - 1))
  fi
  run_case "$index" "${cases[$index]}" &
  running=$((running + 1))
done
wait

failures=0
for index in "${!cases[@]}"; do
  cat "$results/$index"
  grep -q '^FAIL' "$results/$index" && failures=$((failures + 1))
done
if ((failures)); then
  echo "$failures case(s) failed; XBoard's logs are in $results/logs<case number from 0>"
  exit 1
fi
rm -rf "$results"
echo "all cases passed"
