#!/usr/bin/env bash
# Plays the engine (as a UCI engine, or under the XBoard protocol) against an opponent under
# cutechess-cli, which referees every move and the clocks, and reports each result and every
# fault of the engine it saw: an illegal move, a time loss, a crash (disconnection) or a stall.
# Exit status: 0 when the engine made no fault, 1 when it did, 2 when the match could not be run.
set -uo pipefail

tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$tools_dir")

usage() {
  cat <<EOF
usage: tools/cutechess_match.sh [options]

  -v, --variant NAME     standard (default), berolina, seirawan or fischerandom (cutechess has
                         no Spartan, Fairy-Max no Fischer random chess)
  -o, --opponent NAME    fairymax (default), or xboard: the engine itself under XBoard
  -g, --games N          games to play, colours alternating (2)
  -t, --tc TC            cutechess time control, [MOVES/]SECONDS[+INCREMENT] (2+0.05)
  -m, --max-moves N      a draw after N moves each (60)
  -j, --concurrency N    games played at once (1)
  -e, --engine COMMAND   the engine under test: a path or a command on PATH (default:
                         $repo_dir/build/brimvale)
  -a, --arg ARGUMENT     one more argument of the engine's command, as often as needed; one
                         that names a file is made absolute (-e wine -a build-win/brimvale.exe)
  -P, --protocol NAME    uci (default) or xboard: the protocol the engine under test speaks
  -c, --cutechess PATH   cutechess-cli (default: \$CUTECHESS, else ../shared/tools/cutechess-cli
                         from the repository)
  -p, --ponder on|off    let both engines think on the opponent's time (off); the engine gets
                         "go ponder", then "ponderhit" or "stop"
  -k, --keep DIR         keep cutechess's log and the games' PGN in DIR
  -h, --help             this text
EOF
}

die() {
  echo "cutechess_match: $*" >&2
  exit 2
}

variant=standard opponent=fairymax games=2 tc=2+0.05 max_moves=60 concurrency=1 keep='' ponder=off
protocol=uci engine_args=()
engine=$repo_dir/build/brimvale
cutechess=${CUTECHESS:-$repo_dir/../shared/tools/cutechess-cli}
while (($#)); do
  [[ $1 == -h || $1 == --help ]] && { usage; exit 0; }
  (($# >= 2)) || { usage >&2; die "option $1 needs a value"; }
  case $1 in
    -v | --variant) variant=$2 ;;
    -o | --opponent) opponent=$2 ;;
    -g | --games) games=$2 ;;
    -t | --tc) tc=$2 ;;
    -m | --max-moves) max_moves=$2 ;;
    -j | --concurrency) concurrency=$2 ;;
    -e | --engine) engine=$2 ;;
    -a | --arg) engine_args+=("$2") ;;
    -P | --protocol) protocol=$2 ;;
    -c | --cutechess) cutechess=$2 ;;
    -p | --ponder) ponder=$2 ;;
    -k | --keep) keep=$2 ;;
    *) usage >&2; die "unknown option $1" ;;
  esac
  shift 2
done

case $variant in standard | berolina | seirawan | fischerandom) ;; *) die "unknown variant '$variant'" ;; esac
case $ponder in on) ponder_args=(ponder) ;; off) ponder_args=() ;; *) die "--ponder needs on or off" ;; esac
[[ $games =~ ^[1-9][0-9]*$ ]] || die "--games needs a positive number"
[[ $max_moves =~ ^[1-9][0-9]*$ ]] || die "--max-moves needs a positive number"
[[ $concurrency =~ ^[1-9][0-9]*$ ]] || die "--concurrency needs a positive number"
case $protocol in uci | xboard) ;; *) die "--protocol needs uci or xboard" ;; esac
found=$(command -v -- "$engine") || die "no engine at $engine"
[[ -x $cutechess ]] || die "no cutechess-cli at $cutechess"
# Everything is run from the work directory below, so relative paths are made absolute here.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
engine=$(absolute "$found")
cutechess=$(absolute "$cutechess")
engine_command=("cmd=$engine")
for argument in "${engine_args[@]}"; do
  [[ -e $argument ]] && argument=$(absolute "$argument")
  engine_command+=("arg=$argument")
done
case $opponent in
  fairymax) [[ -x /usr/games/fairymax ]] || die "Fairy-Max is not installed (apt-get install fairymax)"
    second=(-engine name=fairymax cmd=/usr/games/fairymax proto=xboard) ;;
  xboard) second=(-engine name=brimvale-opponent "${engine_command[@]}" proto=xboard) ;;
  *) die "unknown opponent '$opponent'" ;;
esac

work=${keep:-$(mktemp -d)}
mkdir -p "$work" || die "cannot create $work"
work=$(cd "$work" && pwd)
[[ -n $keep ]] || trap 'rm -rf "$work"' EXIT
log=$work/cutechess-$variant-$opponent.log

# Longest possible run: both clocks over the moves before the draw, with room to spare.
base=${tc#*/}
base=${base%%+*}
increment=0
[[ $tc == *+* ]] && increment=${tc##*+}
limit=$(awk -v b="$base" -v i="$increment" -v m="$max_moves" -v g="$games" \
  'BEGIN { printf "%d", 60 + g * 2 * (b + m * i) * 2 }')

(cd "$work" && timeout "$limit" "$cutechess" \
  -engine "name=brimvale-$protocol" "${engine_command[@]}" "proto=$protocol" "${second[@]}" \
  -each "tc=$tc" "${ponder_args[@]}" -variant "$variant" -games "$games" -maxmoves "$max_moves" -concurrency "$concurrency" \
  -pgnout "games-$variant-$opponent.pgn" >"$log" 2>&1)
status=$?
((status == 124)) && { echo "cutechess_match: the match did not end within ${limit}s (a stall)" >&2; exit 1; }
((status == 0)) || { cat "$log" >&2; die "cutechess-cli failed (status $status)"; }

# "Finished game 3 (brimvale-uci vs fairymax): 0-1 {White loses on time}": the side named in a
# fault comment is mapped to its engine. An XBoard engine that calls a move illegal makes a
# claim that cutechess, which has checked the move, judges: in "{Black wins by adjudication:
# white claims illegal move:f8d6}" the fault is the claimant's, White's.
faults=$(awk '
  /^Finished game/ {
    print
    match($0, /\(.* vs .*\)/)
    split(substr($0, RSTART + 1, RLENGTH - 2), names, " vs ")
    side = ""
    if (match($0, /\{[^}]*(white|black) claims illegal move[^}]*\}/))
      side = substr($0, RSTART, RLENGTH) ~ /white claims/ ? "White" : "Black"
    else if (match($0, /\{(White|Black)[^}]*(loses on time|illegal move|disconnects|stalls|crash)[^}]*\}/))
      side = substr($0, RSTART + 1, 5)
    if (side != "") {
      culprit = side == "White" ? names[1] : names[2]
      print "FAULT " culprit ": " substr($0, RSTART, RLENGTH) > "/dev/stderr"
      if (culprit ~ /^brimvale/) bad++
    }
  }
  END { exit (bad > 0 ? 1 : 0) }' "$log")
judged=$?
echo "$faults"
finished=$(grep -c '^Finished game' <<<"$faults")
((finished == games)) || { echo "cutechess_match: $finished of $games games finished" >&2; exit 1; }
exit $judged
