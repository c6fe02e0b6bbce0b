#!/usr/bin/env bash
# Relays between XBoard and an XBoard engine, line by line, and can break the protocol once on
# purpose so that tools/xboard_match.sh can show that it notices.
#
#   engine_relay.sh [--fault FAULT] [--at N] ENGINE [ARGUMENTS...]
#
# The relay does not pass "computer" and "result" on: Fairy-Max reads words it does not know as
# moves and now and then crashes on these two, which XBoard sends in every engine-engine game.
#
# FAULT, done at the engine's Nth move (default 1):
#   illegal  play an impossible move: the previous own move once more (in orthodox chess that
#            square is empty or holds an enemy piece now), or at the first move a pawn three
#            squares forward
#   silent   keep the move back, so the clock runs out
#   mute     from this move on pass nothing back, as an engine that hangs
#   exit     end without a word, killed by SIGSEGV as in a crash
#   claim    claim a draw by repetition instead of moving
#   error    say "Error (unknown command): go" before the move
#   twice    send the move line twice
#   reject   answer the opponent's Nth move with "Illegal move" instead of playing it
set -uo pipefail

fault=none at=1
while (($#)); do
  case $1 in
    --fault) fault=$2; shift 2 ;;
    --at) at=$2; shift 2 ;;
    *) break ;;
  esac
done
case $fault in
  none | illegal | silent | mute | exit | claim | error | twice | reject) ;;
  *) echo "engine_relay.sh: unknown fault '$fault'" >&2; exit 2 ;;
esac
(($#)) || { echo "usage: engine_relay.sh [--fault FAULT] [--at N] ENGINE [ARGUMENTS...]" >&2; exit 2; }

# XBoard interrupts engines that do not say sigint=0; the relay must survive that.
trap '' INT

coproc ENGINE { exec "$@"; }
engine_pid=$ENGINE_PID
exec {to_engine}>&"${ENGINE[1]}" {from_engine}<&"${ENGINE[0]}"

is_move() { [[ $1 =~ ^[a-l][0-9]+[a-l][0-9]+[a-z]?$ || $1 =~ ^O-O(-O)?$ || $1 =~ ^[A-Z]@[a-l][0-9]+$ ]]; }

# XBoard to engine, in the background (with XBoard's input: a background job reads /dev/null).
(
  moves_seen=0
  while IFS= read -r line; do
    case $line in computer | result*) continue ;; esac
    if is_move "$line"; then
      moves_seen=$((moves_seen + 1))
      if [[ $fault == reject && $moves_seen == "$at" ]]; then
        printf 'Illegal move: %s\n' "$line"
        continue
      fi
    fi
    printf '%s\n' "$line" >&"$to_engine"
  done
) <&0 &
reader_pid=$!
# Only the relay writes to the engine, so the engine sees the end of input when XBoard goes.
exec {to_engine}>&-
engine_input=${ENGINE[1]}
exec {engine_input}>&-

# Engine to XBoard.
moves_sent=0
previous_move=
muted=false
while IFS= read -r line <&"$from_engine"; do
  $muted && continue
  if [[ $line == 'move '* ]]; then
    moves_sent=$((moves_sent + 1))
    move=${line#move }
    if [[ $moves_sent == "$at" ]]; then
      case $fault in
        illegal)
          if [[ -n $previous_move ]]; then
            line="move ${previous_move:0:4}"
          elif [[ ${move:1:1} == [12] ]]; then
            line='move e2e5'
          else
            line='move e7e4'
          fi
          ;;
        silent) continue ;;
        mute)
          muted=true
          continue
          ;;
        exit)
          kill -KILL "$reader_pid" "$engine_pid" 2>/dev/null
          ulimit -c 0
          kill -SEGV $$
          ;;
        claim) line='1/2-1/2 {Draw by repetition rule}' ;;
        error) printf 'Error (unknown command): go\n' ;;
        twice) printf '%s\n' "$line" ;;
      esac
    fi
    previous_move=$move
  fi
  printf '%s\n' "$line"
done
# The engine has gone: so does the relay, and XBoard sees it as the engine's end.
kill "$reader_pid" 2>/dev/null
