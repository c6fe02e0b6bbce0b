# The strength options: values out of range or of the wrong kind are refused and change nothing;
# a level set and the limit switched off again leaves full strength (the same search as the
# default's first one in uci_go_limits); with the limit on, the search keeps four lines to choose
# from but shows only the ones MultiPV asks for, and the move it plays need not be the first.
go() { printf '%s\n' "$@"; sleep 0.4; }
go uci 'setoption name UCI_Elo value 1349' 'setoption name UCI_Elo value 1901' \
  'setoption name UCI_Elo value strong' 'setoption name UCI_LimitStrength value 1' \
  'setoption name UCI_Elo value 1500' 'setoption name UCI_LimitStrength value true' \
  'setoption name UCI_LimitStrength value false' 'position startpos' 'go depth 4'
go 'setoption name UCI_LimitStrength value true' 'go depth 3'
go 'setoption name MultiPV value 2' 'go depth 3'
# "go infinite" is analysis, at full strength: only its own node limit stops it (the budget of
# level 1350 is far smaller), and it waits for "stop".
go 'setoption name MultiPV value 1' 'setoption name UCI_Elo value 1350' 'go infinite nodes 30000'
go stop
# A limited search that ends while pondering waits after "ponderhit" as after a search of its
# own (answering "isready" meanwhile) instead of moving at once.
go 'setoption name UCI_LimitStrength value true' 'position startpos moves e2e4' 'go ponder wtime 60000 btime 60000'
go ponderhit isready
sleep 2
