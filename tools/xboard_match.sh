#!/usr/bin/env bash
# Plays a match between two XBoard engines inside the real XBoard, headless under Xvfb, with
# XBoard's legality testing on, and reports the results and every illegal move, time loss, crash
# and protocol error it saw. Exit status: 0 when the first engine made no fault, 1 when it did,
# 2 when the match could not be run or ended in a way nobody can be blamed for, 3 when no game
# could be judged because the opponent crashed each time.
set -uo pipefail

tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$tools_dir")

usage() {
  cat <<EOF
usage: tools/xboard_match.sh [options]

  -v, --variant NAME   normal (default), berolina, seirawan, spartan or fischerandom
  -g, --games N        games to play, colours alternating, the first engine white first (2)
  -c, --clock CLOCK    time control, as the protocol's "level": "MOVES BASE INC" with BASE in
                       minutes or minutes:seconds, e.g. "0 0:20 0", "40 1 0", "0 0:30 1";
                       also "40/1" (moves/base) and "0:30+1" (base+increment) ("0 0:20 0")
  -s, --st SECONDS     a fixed time per move instead of a clock (XBoard flags a move that
                       takes longer)
  -m, --max-moves N    let XBoard adjudicate a draw after N moves (default: no limit)
  -1, --first CMD      the engine under test (default: $repo_dir/build/brimvale)
  -2, --second CMD     the opponent (default: $tools_dir/engine_relay.sh /usr/games/fairymax)
  -o, --out DIR        keep XBoard's debug logs and PGN files in DIR (by default they are
                       kept in a temporary directory only when something went wrong)
  -t, --timeout SECS   give up on a match run after this long (default: from the clock)
  -r, --replays N      runs allowed to replace games lost to a crash of the opponent (3)
  -p, --ponder on|off  let both engines think on the opponent's time (off)
  -l, --positions FILE start the games from the FEN positions in FILE, one a line, each
                       played twice with the colours swapped (XBoard's -lpf FILE -lpi -2); a
                       run that replaces games lost to a crash starts again at the first
  -h, --help           this text

Engine commands are shell command lines, run in the current directory. XBoard takes Berolina
pawn rules from its first engine only, so the engine under test must be first.
EOF
}

die() {
  echo "xboard_match: $*" >&2
  exit 2
}

variant=normal games=2 clock='0 0:20 0' search_time='' max_moves='' out_dir='' time_limit='' replays=3 ponder=off positions=''
first="$repo_dir/build/brimvale"
second="$tools_dir/engine_relay.sh /usr/games/fairymax"
xboard=/usr/games/xboard
while (($#)); do
  [[ $1 == -h || $1 == --help ]] && { usage; exit 0; }
  (($# >= 2)) || { usage >&2; die "option $1 needs a value"; }
  case $1 in
    -v | --variant) variant=$2 ;;
    -g | --games) games=$2 ;;
    -c | --clock) clock=$2 ;;
    -s | --st) search_time=$2 ;;
    -m | --max-moves) max_moves=$2 ;;
    -1 | --first) first=$2 ;;
    -2 | --second) second=$2 ;;
    -o | --out) out_dir=$2 ;;
    -t | --timeout) time_limit=$2 ;;
    -r | --replays) replays=$2 ;;
    -p | --ponder) ponder=$2 ;;
    -l | --positions) positions=$2 ;;
    *) usage >&2; die "unknown option $1" ;;
  esac
  shift 2
done

case $variant in normal | berolina | seirawan | spartan | fischerandom) ;; *) die "unknown variant '$variant'" ;; esac
is_count() { [[ $1 =~ ^[0-9]+$ ]]; }
if ! is_count "$games" || ((games == 0)); then die "--games needs a positive number"; fi
is_count "$replays" || die "--replays needs a number"
[[ -z $max_moves ]] || is_count "$max_moves" || die "--max-moves needs a number"
[[ -z $time_limit ]] || is_count "$time_limit" || die "--timeout needs a number of seconds"
if [[ -n $positions ]]; then
  [[ -r $positions ]] || die "cannot read the positions file '$positions'"
  positions=$(cd "$(dirname "$positions")" && pwd)/$(basename "$positions")
fi

# XBoard's time options and the longest a game can take (both sides' clocks over 150 moves).
seconds_of() { # minutes or minutes:seconds
  local minutes=${1%%:*} seconds=0
  [[ $1 == *:* ]] && seconds=${1#*:}
  echo $((10#$minutes * 60 + 10#$seconds))
}
time_args=()
if [[ -n $search_time ]]; then
  if ! is_count "$search_time" || ((search_time == 0)); then die "--st needs a positive number of seconds"; fi
  time_args=(-st "$((search_time / 60)):$(printf '%02d' $((search_time % 60)))")
  clock_text="st $search_time"
  game_seconds=$((300 * search_time))
else
  base='[0-9]+(:[0-5][0-9])?' number='[0-9]+(\.[0-9]+)?'
  if [[ $clock =~ ^([0-9]+)[[:space:]]+($base)[[:space:]]+($number)$ ]]; then
    moves=${BASH_REMATCH[1]} base_time=${BASH_REMATCH[2]} increment=${BASH_REMATCH[4]}
  elif [[ $clock =~ ^([0-9]+)/($base)$ ]]; then
    moves=${BASH_REMATCH[1]} base_time=${BASH_REMATCH[2]} increment=0
  elif [[ $clock =~ ^($base)\+($number)$ ]]; then
    moves=0 base_time=${BASH_REMATCH[1]} increment=${BASH_REMATCH[3]}
  else
    die "cannot read the clock '$clock' (try \"0 0:20 0\", \"40/1\" or \"0:30+1\")"
  fi
  base_seconds=$(seconds_of "$base_time")
  ((base_seconds > 0)) || die "the clock needs a base time"
  # Whole seconds of increment, rounded up.
  whole_increment=${increment%%.*}
  [[ $increment == *.*[1-9]* ]] && whole_increment=$((whole_increment + 1))
  if ((moves > 0)); then
    [[ $increment =~ ^0*(\.0*)?$ ]] || die "XBoard takes moves per control or an increment, not both"
    time_args=(-tc "$base_time" -mps "$moves")
    game_seconds=$((2 * base_seconds * ((150 + moves - 1) / moves)))
  else
    time_args=(-tc "$base_time" -inc "$increment")
    game_seconds=$((2 * (base_seconds + 150 * whole_increment)))
  fi
  clock_text="level $moves $base_time $increment"
fi

[[ -x $xboard ]] || die "$xboard is missing (Debian package xboard)"
command -v Xvfb >/dev/null || die "Xvfb is missing (Debian package xvfb)"
for engine in "$first" "$second"; do
  program=${engine%% *}
  command -v "$program" >/dev/null ||
    die "cannot run '$program'$([[ $engine == "$first" ]] && echo ' (build the engine first: cmake -S . -B build -G Ninja && cmake --build build)')"
done

# --- Processes: Xvfb on a free display, XBoard in a session of its own ---------------------------

work_dir=
keep_logs=false
xvfb_pid='' xboard_pid='' display=''

# Ends XBoard and everything it started: they share its process group.
stop_xboard() {
  [[ -n $xboard_pid ]] || return 0
  kill -TERM -- "-$xboard_pid" 2>/dev/null
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 -- "-$xboard_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL -- "-$xboard_pid" 2>/dev/null
  wait "$xboard_pid" 2>/dev/null
  xboard_pid=''
}

cleanup() {
  stop_xboard
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  if [[ -n $work_dir && -z $out_dir ]]; then
    if $keep_logs; then echo "logs kept in $work_dir"; else rm -rf "$work_dir"; fi
  fi
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

if [[ -n $out_dir ]]; then
  mkdir -p "$out_dir" || die "cannot create $out_dir"
  work_dir=$(cd "$out_dir" && pwd)
else
  work_dir=$(mktemp -d "${TMPDIR:-/tmp}/xboard_match.XXXXXX") || die "cannot create a work directory"
fi

rm -f "$work_dir/notes"

start_xvfb() {
  local number ready="$work_dir/xvfb.display"
  for ((number = 90; number < 190; number++)); do
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    : >"$ready"
    # -displayfd: Xvfb writes the display number there once it accepts connections.
    Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready" \
      >"$work_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      if [[ -s $ready ]]; then
        display=:$number
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  die "no free X display between :90 and :189 (see $work_dir/xvfb.log)"
}

# Each engine runs under a small shell that writes a comment line when the engine ends; XBoard
# logs it in order with everything else, which is how a crash shows up in the debug log.
write_engine_wrapper() { # file command
  cat >"$1" <<EOF
#!/usr/bin/env bash
trap : INT TERM
cd $(printf '%q' "$PWD") || exit 127
$2
echo "# xboard_match: engine ended with status \$?"
EOF
  chmod +x "$1"
}
write_engine_wrapper "$work_dir/first_engine.sh" "$first"
write_engine_wrapper "$work_dir/second_engine.sh" "$second"

# Plays COUNT games in one XBoard run; the first engine is black in the first of them when
# FIRST_BLACK is true. Returns 124 when the run had to be stopped at the time limit, 125 when it
# was stopped because an engine had ended: XBoard 4.9 reads pipes, so it does not notice that,
# and plays on until the clock runs out or it waits for an answer forever.
run_xboard() { # tag count first_black
  local tag=$1 count=$2 first_black=$3 limit deadline
  local args=(
    -fcp "$work_dir/first_engine.sh" -fd "$work_dir"
    -scp "$work_dir/second_engine.sh" -sd "$work_dir"
    -variant "$variant" -matchGames "$count" -firstPlaysBlack "$first_black"
    "${time_args[@]}" -autoCallFlag true -ponderNextMove "$([[ $ponder == on ]] && echo true || echo false)"
    -testLegality true -testClaims true -checkMates true
    -debug -nameOfDebugFile "$work_dir/$tag.debug" -saveGameFile "$work_dir/$tag.pgn"
    -matchPause 500 -popupExitMessage false -saveSettingsOnExit false
    -animateMoving false -flashCount 0 -soundMove ''
  )
  [[ -n $max_moves ]] && args+=(-adjudicateDrawMoves "$max_moves")
  [[ -n $positions ]] && args+=(-loadPositionFile "$positions" -loadPositionIndex -2)
  limit=${time_limit:-$((count * (game_seconds + 30) + 30))}
  rm -f "$work_dir/$tag".*
  HOME=$work_dir DISPLAY=$display setsid "$xboard" "${args[@]}" >"$work_dir/$tag.xboard.log" 2>&1 &
  xboard_pid=$!
  deadline=$((SECONDS + limit))
  local ended_at=
  while kill -0 "$xboard_pid" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
      echo "run $tag: XBoard still running after $limit s, stopped" >>"$work_dir/notes"
      stop_xboard
      return 124
    fi
    if [[ -z $ended_at ]] && grep -q ': # xboard_match: engine ended' "$work_dir/$tag.debug" 2>/dev/null; then
      ended_at=$SECONDS
    elif [[ -n $ended_at ]] && ((SECONDS >= ended_at + 2)); then
      stop_xboard
      return 125
    fi
    sleep 0.2
  done
  wait "$xboard_pid"
  local status=$?
  stop_xboard # engines that outlive XBoard are still in its process group
  return "$status"
}

# --- Reading XBoard's debug log ----------------------------------------------------------------

# One line per finding, tab-separated:
#   NAME   engine name
#   GAME   game colour-of-first result reason
#   FAULT  game engine kind detail      (engine: first or second)
#   NOTE   game engine detail
#   PENDING engine what                (still awaited when the log ends)
read_debug_log() { # file
  awk '
    BEGIN { game = 0 }
    # Each fault once per game; faults before the first game count for the first game.
    function add(engine, what, detail,   g, key) {
      g = game > 0 ? game : 1
      key = g SUBSEP engine SUBSEP what SUBSEP detail
      if (!(key in seen)) print "FAULT\t" g "\t" engine "\t" what "\t" detail
      seen[key]++
    }
    function crash(engine, detail,   g) {
      if (crashed[engine]) return
      crashed[engine] = 1
      g = (game > 0 && !(game in result)) ? game : game + 1
      print "FAULT\t" g "\t" engine "\tcrash\t" detail
    }
    /^New game \([0-9]+\): .* \([wb]\)$/ {
      # A number, not the text of one: as text "10" would sort before "9" in the comparisons.
      game = $3; gsub(/[^0-9]/, "", game); game += 0
      colour[game] = substr($NF, 2, 1)
      next
    }
    /^GE\(/ { if (game > 0 && !(game in ended)) ended[game] = $0; next }
    # A move that comes after the game has ended is only noted: XBoard may end a game while
    # the engine is thinking (adjudication), and the answer of the engine is late, not wrong.
    /^Ignoring (move out of turn|extra move) (by|from) (first|second)/ {
      engine = ($0 ~ /first/) ? "first" : "second"
      if (game in result) print "NOTE\t" game "\t" engine "\tXBoard: " $0
      else add(engine, "protocol error", "XBoard: " $0)
      next
    }
    /^GameEnds\(.*Error writing to (first|second) chess program/ {
      crash(($0 ~ /first/) ? "first" : "second", "XBoard could no longer write to it"); next
    }
    /^[0-9]+ [<>](first |second): / {
      engine = ($2 ~ /first/) ? "first" : "second"
      from_engine = substr($2, 1, 1) == "<"
      text = $0; sub(/^[0-9]+ [<>](first |second): /, "", text)
      if (from_engine) {
        if (text ~ /^# xboard_match: engine ended with status /) {
          status = text; sub(/.* status /, "", status); status += 0
          if (status != 0) crash(engine, "ended with exit status " status (status > 128 ? " (signal " status - 128 ")" : ""))
          else if (!quit_sent[engine]) crash(engine, "ended before XBoard said quit")
        } else if (text ~ /^feature / && text ~ /myname="/) {
          name = text; sub(/.*myname="/, "", name); sub(/".*/, "", name)
          print "NAME\t" engine "\t" name
        } else if (text ~ /^(Illegal move|Error|tellusererror)/) {
          add(engine, "protocol error", "the engine said \"" text "\"")
        } else if (text ~ /^move /) {
          awaited[engine] = ""
        } else if (text ~ /^pong /) {
          if (awaited[engine] ~ /^ping/) awaited[engine] = ""
        }
      } else {
        if (text ~ /^result / && game > 0 && !(game in result)) {
          result[game] = text; sub(/^result /, "", result[game])
        } else if (text == "quit") {
          quit_sent[engine] = 1
        } else if (text ~ /^rejected /) {
          print "NOTE\t" (game > 0 ? game : 1) "\t" engine "\tXBoard answered its feature: " text
        } else if (text ~ /^ping /) {
          awaited[engine] = text
        } else if ((text == "force" || text ~ /^result /) && awaited[engine] == "a move") {
          awaited[engine] = ""
        } else if (text == "go" || text ~ /^([a-l][0-9]+[a-l][0-9]+[a-z]?|O-O(-O)?|[A-Z]@[a-l][0-9]+)$/) {
          awaited[engine] = "a move"
        }
      }
    }
    END {
      for (g = 1; g <= game; g++) {
        line = result[g]
        if (line == "" && (g in ended)) {   # no engine was told the result: take XBoard own words
          line = ended[g]; sub(/^GE\([-0-9]+, /, "", line); sub(/, [0-9]+\).*/, "", line)
          line = "* {" line "}"
        }
        if (line == "") line = "* {unfinished}"
        split(line, parts, " ")
        reason = line; sub(/^[^ ]+ ?/, "", reason)
        print "GAME\t" g "\t" colour[g] "\t" parts[1] "\t" reason
      }
      for (engine in awaited) if (awaited[engine] != "") print "PENDING\t" engine "\t" awaited[engine]
    }
  ' "$1"
}

# Turns the findings of one run into judged games and report lines. Games are numbered on from
# the offset.
game_lines=() fault_lines=() note_lines=()
judged=0 excluded=0 opponent_crashes=0 first_fault_games=0 wins=0 draws=0 losses=0 played=0
first_name='' second_name=''

judge_run() { # findings-file offset timed-out
  local findings=$1 offset=$2 timed_out=$3
  local -A faults_of=() colour_of=() result_of=() reason_of=()
  local kind g engine what detail key last_game=0
  add_fault() { faults_of[$1]+="${faults_of[$1]:+$'\n'}$2"; }
  while IFS=$'\t' read -r kind g engine what detail; do
    case $kind in
      NAME) [[ $g == first ]] && first_name=$engine || second_name=$engine ;;
      GAME)
        colour_of[$g]=$engine result_of[$g]=$what reason_of[$g]=$detail
        ((g > last_game)) && last_game=$g
        ;;
      FAULT) add_fault "$g.$engine" "$what: $detail" ;;
      NOTE) # the same note once per match
        [[ " ${note_lines[*]} " == *" $engine engine: $what "* ]] || note_lines+=("$engine engine: $what")
        ;;
      PENDING) # fields: the engine and what XBoard still waited for; counts when the run hung
        [[ $timed_out == yes ]] && add_fault "$((last_game > 0 ? last_game : 1)).$g" "crash: hung, XBoard still waited for $engine"
        ;;
    esac
  done <"$findings"
  # Faults after the last game that started (a crash between games, a hang) still count.
  for key in "${!faults_of[@]}"; do
    g=${key%%.*}
    ((g > last_game)) && last_game=$g
  done

  local n colour result reason first_side loser lost_by loser_key verdict where
  for ((g = 1; g <= last_game; g++)); do
    n=$((offset + g)) colour=${colour_of[$g]:-?} result=${result_of[$g]:-*} reason=${reason_of[$g]:-}
    first_side=white loser=
    [[ $colour == b ]] && first_side=black
    case $result in 1-0) loser=black ;; 0-1) loser=white ;; esac
    # How XBoard ended the game is a fault of the side that lost it, unless that side crashed.
    lost_by=
    case $reason in
      *'wins on time'*) lost_by='time loss' ;;
      *'Forfeit due to'*'move'*) lost_by="illegal move: ${reason#*move: }" ;;
      *'False '*'claim'*) lost_by="protocol error: ${reason#\{}" ;;
    esac
    if [[ -n $lost_by && -n $loser ]]; then
      loser_key=$g.second
      [[ $loser == "$first_side" ]] && loser_key=$g.first
      [[ ${faults_of[$loser_key]:-} == *crash:* ]] || add_fault "$loser_key" "${lost_by%\}}"
    fi
    if [[ -n ${faults_of[$g.first]:-} ]]; then
      verdict="FAULT of the first engine"
      first_fault_games=$((first_fault_games + 1))
      where="game $n"
      [[ $colour == '?' ]] && where="before game $n"
      while IFS= read -r detail; do fault_lines+=("$where: $detail"); done <<<"${faults_of[$g.first]}"
    elif [[ ${faults_of[$g.second]:-} == *crash:* ]]; then
      detail=${faults_of[$g.second]#*crash: }
      verdict="opponent crashed (${detail%%$'\n'*})"
      opponent_crashes=$((opponent_crashes + 1))
    elif [[ -n ${faults_of[$g.second]:-} ]]; then
      verdict="opponent: ${faults_of[$g.second]//$'\n'/; }"
    else
      verdict=
    fi
    if [[ $colour == '?' ]]; then # it went wrong between games: the game did not start
      game_lines+=("before game $n: $verdict")
      continue
    fi
    played=$((played + 1))
    if [[ $verdict == 'opponent crashed'* ]]; then
      verdict+=", game excluded"
      excluded=$((excluded + 1))
    fi
    game_lines+=("$(printf 'game %-3s first engine %-5s  %-7s %s%s' "$n" "$first_side" "$result" "$reason" "${verdict:+  -- $verdict}")")
    [[ $verdict == 'opponent crashed'* ]] && continue
    judged=$((judged + 1))
    if [[ $result == 1/2-1/2 ]]; then
      draws=$((draws + 1))
    elif [[ -n $loser && $loser == "$first_side" ]]; then
      losses=$((losses + 1))
    elif [[ -n $loser ]]; then
      wins=$((wins + 1))
    fi
  done
}

# --- The match ---------------------------------------------------------------------------------

start_xvfb
echo "xboard_match: $variant, $games game(s), $clock_text, XBoard on display $display"
echo "first:  $first"
echo "second: $second"

run=0 unexplained=false
while ((judged < games && first_fault_games == 0)); do
  run=$((run + 1))
  ((run > replays + 1)) && break
  next_game=$((played + 1))
  first_black=false
  ((next_game % 2 == 0)) && first_black=true
  timed_out=no
  run_xboard "run$run" "$((games - judged))" "$first_black" || { [[ $? == 124 ]] && timed_out=yes; }
  read_debug_log "$work_dir/run$run.debug" >"$work_dir/run$run.findings" 2>/dev/null
  crashes_before=$opponent_crashes
  judge_run "$work_dir/run$run.findings" "$played" "$timed_out"
  # A run that ends short, or hangs, without a crash of the opponent to explain it would not
  # do better when repeated.
  if ((judged < games && first_fault_games == 0 && opponent_crashes == crashes_before)); then
    unexplained=true
    break
  fi
done

[[ -n $first_name ]] && echo "first engine:  $first_name"
[[ -n $second_name ]] && echo "second engine: $second_name"
printf '%s\n' "${game_lines[@]}"
for note in "${note_lines[@]}"; do echo "note: $note"; done
echo "score of the first engine: +$wins =$draws -$losses in $judged judged game(s)$( ((excluded)) && echo ", $excluded excluded (opponent crashed)")"
status=0
if ((first_fault_games)); then
  echo "faults of the first engine, in $first_fault_games game(s):"
  printf '  %s\n' "${fault_lines[@]}"
  status=1
elif $unexplained && ((judged < games)); then
  echo "the match ended after $judged of $games game(s) without a fault of either engine to show for it"
  [[ -f $work_dir/notes ]] && sed 's/^/  /' "$work_dir/notes"
  status=2
elif ((judged == 0)); then
  echo "no game could be judged: the opponent crashed in every try"
  status=3
else
  echo "no fault of the first engine"
fi
((status == 0)) || keep_logs=true
exit "$status"
