#!/usr/bin/env bash
# Analyses one position inside the real XBoard, headless under Xvfb, for a while with XBoard's
# periodic updates on (XBoard then sends "." every few seconds) and as long with them off, and
# reports for each run the deepest thinking line, the "." sent and the status lines answered.
# With updates on the analysis must reach at least the depth it reaches without them.
#
# Usage: tools/xboard_analysis.sh [-s SECONDS] [-f FEN] [-1 ENGINE] [-d DISPLAY_NUMBER]
#   -s SECONDS  length of each run (30)
#   -f FEN      the position (the start position of orthodox chess)
#   -1 ENGINE   the engine (build/brimvale of this tree)
#   -d NUMBER   the X display to start Xvfb on (1900)
# Exit status: 0 when the run with updates got its status lines and reached the depth of the run
# without them, 1 when not, 2 when XBoard could not be run.
set -uo pipefail

tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=30 fen='' engine="$(dirname "$tools_dir")/build/brimvale" display_number=1900
while getopts 's:f:1:d:h' option; do
  case $option in
    s) seconds=$OPTARG ;;
    f) fen=$OPTARG ;;
    1) engine=$OPTARG ;;
    d) display_number=$OPTARG ;;
    *) sed -n '7,11s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
[[ -x /usr/games/xboard ]] && command -v Xvfb >/dev/null || { echo "xboard and Xvfb are needed" >&2; exit 2; }
engine=$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine")

work=$(mktemp -d "${TMPDIR:-/tmp}/xboard_analysis.XXXXXX")
xvfb_pid='' xboard_pid=''
cleanup() {
  [[ -n $xboard_pid ]] && kill -TERM -- "-$xboard_pid" 2>/dev/null && wait "$xboard_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
sleep 1
kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start on :$display_number" >&2; exit 2; }

position=()
if [[ -n $fen ]]; then
  echo "$fen" >"$work/position.fen"
  position=(-loadPositionFile "$work/position.fen")
fi

# analyse TAG PERIODIC: one run; prints "depth D, N '.' sent, M status lines".
analyse() {
  local tag=$1 periodic=$2 log="$work/$1.debug"
  HOME=$work DISPLAY=":$display_number" setsid /usr/games/xboard -fcp "$engine" -fd "$work" \
    "${position[@]}" -initialMode Analysis -periodicUpdates "$periodic" -debug -nameOfDebugFile "$log" \
    -popupExitMessage false -saveSettingsOnExit false >"$work/$tag.log" 2>&1 &
  xboard_pid=$!
  sleep "$seconds"
  kill -TERM -- "-$xboard_pid" 2>/dev/null
  wait "$xboard_pid" 2>/dev/null
  xboard_pid=''
  local depth dots stats
  # Thinking lines as XBoard logs what the engine sent: "<first : DEPTH SCORE TIME NODES ...".
  depth=$(grep -aoE '<first : +[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ ' "$log" | awk '{ if ($3 > d) d = $3 } END { print d + 0 }')
  dots=$(grep -acE '>first : \.$' "$log")
  stats=$(grep -acE '<first : stat01: ' "$log")
  echo "$depth $dots $stats"
}

read -r depth_on dots_on stats_on <<<"$(analyse updates true)"
read -r depth_off dots_off stats_off <<<"$(analyse no_updates false)"
echo "with periodic updates:    depth $depth_on, $dots_on '.' sent, $stats_on status lines"
echo "without periodic updates: depth $depth_off, $dots_off '.' sent, $stats_off status lines"
((dots_on > 0 && stats_on == dots_on && depth_on >= depth_off && depth_off > 0))
