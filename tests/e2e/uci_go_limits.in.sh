# The "go" forms with limits that make the answer the same on every machine: depth, nodes, mate,
# searchmoves; a game the rules already draw (UCI has no claim: it is searched and goes on); no
# legal move ("bestmove 0000"), a single legal move, bad arguments. Each search
# gets its own moment: lines that come during a search wait for its end, and the end of input
# ends the program at once.
go() { printf '%s\n' "$@"; sleep 0.4; }
go uci 'position startpos' 'go depth 4'
go 'go nodes 500'
go 'position fen 6k1/5ppp/8/8/8/8/8/K3R3 w - - 0 1' 'go mate 1'
go 'position fen 6k1/5ppp/8/8/8/8/8/K3R3 b - - 0 1' 'go depth 3'
go 'position fen 4R1k1/5ppp/8/8/8/8/8/K7 b - - 0 1' 'go depth 3'
go 'position fen 7k/8/6Q1/8/8/8/8/K7 b - - 0 1' 'go depth 3'
go 'position fen 7k/8/8/8/8/8/1r6/K7 w - - 0 1' 'go depth 3'
go 'position startpos' 'go depth 3 searchmoves a2a3 h2h3'
go 'go depth 2 searchmoves e2e5 b1a3'
go 'go depth 2 searchmoves e7e5'
go 'go depth 3 movetime x'
go 'go depth 2 wtime 99999999999999999999999 btime -5 nodes 99999999999999999999999'
go 'setoption name UCI_Variant value seirawan' 'position startpos moves g1f3h' 'go depth 3 searchmoves b8c6e g8f6'
go 'setoption name UCI_Variant value spartan' 'position fen 4k3/8/8/8/8/8/4h3/K7 b - - 0 1' 'go depth 3'
go 'setoption name UCI_Variant value chess' 'position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8' 'go depth 3'
go 'position fen 7k/8/8/8/8/8/8/K5R1 w - - 100 80' 'go depth 3'
