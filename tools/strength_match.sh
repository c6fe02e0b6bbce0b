#!/usr/bin/env bash
# Measures the engine's strength levels: plays each level against Stockfish limited to the same
# UCI_Elo, or against Fairy-Max in a variant, and prints a table of level, games, score and Elo
# difference with its 95% error. Orthodox chess, Berolina and Seirawan are played with
# cutechess-cli, Spartan chess (which cutechess does not know) inside XBoard with
# tools/xboard_match.sh. It takes minutes: it is a tool, not a test.
set -uo pipefail

tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$tools_dir")

usage() {
  cat <<EOF
usage: tools/strength_match.sh [options]

  -l, --levels LIST     levels to play, e.g. "1400 1600 1800" (default); "full" is the engine at
                        full strength; LEVEL@ELO plays the level against Stockfish at ELO
                        instead of at the same number, e.g. "full@1800 full@2000"
  -o, --opponent NAME   stockfish (default) or fairymax
  -v, --variant NAME    standard (default), berolina, seirawan or spartan (spartan and the
                        other variants against Fairy-Max only)
  -g, --games N         games per level (40), each opening played with both colours
  -c, --tc TC           time control, cutechess style: base seconds + increment (10+0.1)
  -j, --concurrency N   games at once, 1 to 4 (4)
  -p, --proto NAME      how the engine is spoken to: xboard (default) or uci
  -e, --engine PATH     the engine (default: $repo_dir/build/brimvale)
  -k, --keep DIR        keep the PGN of every match in DIR
  -h, --help            this text

The orthodox openings are $tools_dir/openings/chess.pgn, in file order; the variants start
from their initial position (the levels' choices vary the games). Spartan games are played one
at a time inside XBoard and counted from the games XBoard saves. CUTECHESS names cutechess-cli
when it is neither in ../shared/tools beside the repository nor on PATH.
EOF
}

die() {
  echo "strength_match: $*" >&2
  exit 2
}

levels='1400 1600 1800' opponent=stockfish variant=standard games=40 tc=10+0.1 concurrency=4
proto=xboard engine="$repo_dir/build/brimvale" keep_dir=''
while (($#)); do
  [[ $1 == -h || $1 == --help ]] && { usage; exit 0; }
  (($# >= 2)) || { usage >&2; die "option $1 needs a value"; }
  case $1 in
    -l | --levels) levels=$2 ;;
    -o | --opponent) opponent=$2 ;;
    -v | --variant) variant=$2 ;;
    -g | --games) games=$2 ;;
    -c | --tc) tc=$2 ;;
    -j | --concurrency) concurrency=$2 ;;
    -p | --proto) proto=$2 ;;
    -e | --engine) engine=$2 ;;
    -k | --keep) keep_dir=$2 ;;
    *) usage >&2; die "unknown option $1" ;;
  esac
  shift 2
done

case $opponent in stockfish | fairymax) ;; *) die "unknown opponent '$opponent'" ;; esac
case $variant in standard | berolina | seirawan | spartan) ;; *) die "unknown variant '$variant'" ;; esac
case $proto in xboard | uci) ;; *) die "unknown protocol '$proto'" ;; esac
[[ $opponent == fairymax || $variant == standard ]] || die "Stockfish plays orthodox chess only"
[[ $games =~ ^[0-9]+$ ]] && ((games >= 2 && games % 2 == 0)) || die "--games needs an even number, 2 or more"
[[ $concurrency =~ ^[1-4]$ ]] || die "--concurrency is 1 to 4 (the machine is shared)"
[[ $tc =~ ^([0-9]+)(\.[0-9]+)?\+[0-9.]+$ ]] || die "--tc is BASE+INC in seconds, e.g. 10+0.1"
[[ -x $engine ]] || die "cannot run '$engine' (build the engine first)"
for level in $levels; do
  [[ $level =~ ^(full|[0-9]+)(@[0-9]+)?$ ]] || die "bad level '$level'"
  [[ $level == full && $opponent == stockfish ]] && die "'full' needs an Elo for Stockfish: full@ELO"
done
[[ -z $keep_dir ]] || mkdir -p "$keep_dir" || die "cannot create $keep_dir"
if [[ $variant != spartan ]]; then
  cutechess=${CUTECHESS:-$repo_dir/../shared/tools/cutechess-cli}
  [[ -x $cutechess ]] || cutechess=$(command -v cutechess-cli) || die "cutechess-cli not found (set CUTECHESS)"
fi

work_dir=$(mktemp -d /tmp/strength_match.XXXXXX) || die "no temporary directory"
trap 'rm -rf "$work_dir"' EXIT

# The engine's options for a level: none at full strength.
engine_options() { # level
  [[ $1 == full ]] && return
  if [[ $proto == uci ]]; then
    echo "option.UCI_LimitStrength=true option.UCI_Elo=$1"
  else
    echo "option.Strength=$1"
  fi
}

# Elo difference and its 95% error from wins, losses and draws, as cutechess computes them.
elo_line() { # wins losses draws
  awk -v w="$1" -v l="$2" -v d="$3" '
    function elo(p) { return -400 * log(1 / p - 1) / log(10) }
    BEGIN {
      n = w + l + d; p = (w + d / 2) / n
      if (p <= 0 || p >= 1) { printf "%s\n", (p <= 0 ? "-inf" : "+inf"); exit }
      var = (w * (1 - p) ^ 2 + l * p ^ 2 + d * (0.5 - p) ^ 2) / n
      s = sqrt(var / n); lo = p - 1.96 * s; hi = p + 1.96 * s
      e = (lo > 0 && hi < 1) ? sprintf("%.0f", (elo(hi) - elo(lo)) / 2) : "inf"
      printf "%+.0f +/- %s\n", elo(p), e
    }'
}

# One cutechess match; prints "wins losses draws" from the engine's side.
cutechess_match() { # level opponent_elo pgn
  local level=$1 elo=$2 pgn=$3 base=${tc%%+*} inc=${tc#*+} opponent_args
  if [[ $opponent == stockfish ]]; then
    opponent_args=(cmd=/usr/games/stockfish proto=uci name="Stockfish $elo"
      option.UCI_LimitStrength=true "option.UCI_Elo=$elo" option.Threads=1 option.Hash=16)
  else
    opponent_args=(cmd=/usr/games/fairymax proto=xboard name=Fairy-Max)
  fi
  local openings=()
  [[ $variant == standard ]] && openings=(-openings "file=$tools_dir/openings/chess.pgn" format=pgn order=sequential)
  # shellcheck disable=SC2046
  "$cutechess" -engine cmd="$engine" proto="$proto" name="brimvale $level" $(engine_options "$level") \
    -engine "${opponent_args[@]}" -each tc="$base+$inc" timemargin=200 -variant "$variant" \
    -games 2 -rounds $((games / 2)) -repeat "${openings[@]}" -concurrency "$concurrency" \
    -recover -pgnout "$pgn" >"$work_dir/log" 2>&1 || { cat "$work_dir/log" >&2; return 1; }
  grep '^Score of' "$work_dir/log" | tail -n 1 | sed -E 's/.*: ([0-9]+) - ([0-9]+) - ([0-9]+).*/\1 \2 \3/'
}

# Wins, losses and draws of the engine in the games of PGN files, by the name it gives itself.
pgn_tally() { # files...
  awk '/^\[White "/ { white = ($0 ~ /"Brimvale/) }
       /^\[Result "/ {
         r = $0; sub(/^\[Result "/, "", r); sub(/".*/, "", r)
         if (r == "1/2-1/2") d++
         else if ((r == "1-0") == white && (r == "1-0" || r == "0-1")) w++
         else if (r == "1-0" || r == "0-1") l++
       }
       END { print w + 0, l + 0, d + 0 }' "$@"
}

# One XBoard match of Spartan chess against Fairy-Max; prints "wins losses draws", counted from
# the games XBoard saved.
spartan_match() { # level out_dir
  local level=$1 first="$engine" base=${tc%%+*} inc=${tc#*+} status
  if [[ $level != full ]]; then
    first="$work_dir/brimvale_$level"
    printf '#!/bin/sh\n{ echo "option Strength=%s"; exec cat; } | exec "%s"\n' "$level" "$engine" >"$first"
    chmod +x "$first"
  fi
  "$tools_dir/xboard_match.sh" -v spartan -g "$games" -c "0 0:$base $inc" -1 "$first" -o "$2" \
    >"$work_dir/log" 2>&1
  status=$?
  ((status != 1)) || echo "strength_match: level $level: tools/xboard_match.sh saw a fault of the engine (logs in $2)" >&2
  compgen -G "$2/run*.pgn" >/dev/null || { cat "$work_dir/log" >&2; return 1; }
  pgn_tally "$2"/run*.pgn
}

printf '%-6s %-16s %6s %8s %18s\n' level opponent games score 'Elo difference'
for entry in $levels; do
  level=${entry%@*} elo=${entry#*@}
  [[ $entry == *@* ]] || elo=$level
  pgn_dir=${keep_dir:-$work_dir}
  if [[ $variant == spartan ]]; then
    result=$(spartan_match "$level" "$pgn_dir/spartan_$level") || die "the match at level $level failed"
    against=Fairy-Max
  else
    result=$(cutechess_match "$level" "$elo" "$pgn_dir/${variant}_${entry}.pgn") ||
      die "the match at level $entry failed"
    against=$([[ $opponent == stockfish ]] && echo "Stockfish $elo" || echo Fairy-Max)
  fi
  read -r wins losses draws <<<"$result"
  [[ -n ${draws:-} ]] || die "no result read for level $entry"
  n=$((wins + losses + draws))
  score=$(awk -v w="$wins" -v d="$draws" -v n="$n" 'BEGIN { printf "%.1f%%", 100 * (w + d / 2) / n }')
  printf '%-6s %-16s %6d %8s %18s\n' "$level" "$against" "$n" "$score" "$(elo_line "$wins" "$losses" "$draws")"
done
