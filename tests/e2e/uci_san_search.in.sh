# "san" is answered at once while a search runs, from the searched position, and leaves the search
# as it was: the same search in a new game without it visits the same nodes and ends with the same
# move. Other questions ("legal") wait for the search's end.
send() { printf '%s\n' "$@"; sleep 2; }
send uci 'position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7' 'go depth 8' 'san f1e1 b7b5 a4b3' 'legal' 'san d2d4 e5d4'
send ucinewgame 'position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7' 'go depth 8'
send quit
