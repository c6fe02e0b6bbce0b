# Refused positions in every variant, with the searches that follow them. A line that arrives while
# the engine thinks and changes the game (setboard, variant, new) stops the search without a move;
# input stays open at the end so that the last search can send its move.
cat <<'LINES'
xboard
nopost
new
sd 2
setboard 8/8/8/8/8/8/8/8 w - - 0 1
setboard 4k3/8/8/8/8/8/8/3KK3 w - - 0 1
setboard 4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra
setboard 4k3/8/8/8/8/8/8/4Kx2 w - - 0 1
setboard 4k3/8/8/8/8/8/8/4K4 w - - 0 1
setboard 4k3/8/8/8/8/8/8 w - - 0 1
setboard 4k3/8/8/8/8/8/8/4K3/8 w - - 0 1
setboard 4k3/8/8/8/8/8/8/P3K3 w - - 0 1
setboard P3k3/8/8/8/8/8/8/4K3 w - - 0 1
setboard 4k3/8/8/8/8/8/8/4K3 white - - 0 1
setboard 4k3/8/8/8/8/8/8/4K3 w - e3 0 1
setboard 4k3/8/8/8/8/8/8/4K3 w KQ? - 0 1
setboard 4k3/8/8/8/8/8/8/4K3 w - - x 1
setboard 4k3/8/8/8/8/8/8/4R2K w - - 0 1
setboard 4k3/8/8/8/8/8/8/4K3 [Q] w - - 0 1
e2e4
go
undo
moves
show
board
fen
new
sd 2
e2e4
variant berolina
sd 2
setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1
e7e5
go
setboard rnbqkbnr/pppppppp/8/8/4P3/8/PP1PPPPP/RNBQKBNR b KQkq d3 0 1
variant seirawan
sd 2
setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Kk] w KQkq - 0 1
setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[PPPP] w KQkq - 0 1
setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HHEhe] w KQkq - 0 1
setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe w KQkq - 0 1
new
sd 2
e2e4
variant spartan
sd 2
setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1
setboard lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKKNR w KQ - 0 1
setboard lgkckkwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1
setboard lg1cc1wl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1
setboard h1k2k2/8/8/8/8/8/8/4K3 w - - 0 1
setboard 2k2k2/8/8/8/8/8/8/2R1KR2 w - - 0 1
setboard 2k5/8/8/8/8/8/8/2R1K3 w - - 0 1
setboard 2k2k2/8/8/8/8/8/8/2R1K3 w - - 0 1
force
c1c8
go
LINES
sleep 1
