# MultiPV under UCI: three lines per depth, each with its rank, distinct first moves and scores
# best first; the best is the move played; "searchmoves" narrows the lines to the moves named;
# back to one line, no rank is shown.
go() { printf '%s\n' "$@"; sleep 0.4; }
go uci 'setoption name MultiPV value 3' 'position fen 7k/6pp/4q3/n5r1/1P1N1P2/8/P1P5/1K6 w - - 0 1' 'go depth 4'
go 'go depth 3 searchmoves f4g5 b4a5'
go 'setoption name MultiPV value 1' 'go depth 2'
