# Excluded root moves when the engine plays: the moves left out are not played, a new position
# (here the engine's own move) searches every move again, and with every move left out the
# engine says so and plays nothing. A move that is not legal there, or no move, is answered and
# changes nothing; without a position it is not legal now.
fen='7k/6pp/4q3/n5r1/1P1N1P2/8/P1P5/1K6 w - - 0 1'
printf 'xboard\nnew\nforce\nsetboard %s\nsd 3\nexclude d4e6\nexclude Nxe6\nexclude f4g5\n' "$fen"
printf 'exclude e2e4\ninclude Qh5\nexclude\ngo\n'
sleep 0.5
printf 'force\nundo\nexclude all\ngo\n'
sleep 0.5
# A Seirawan castling that gates on the rook's square is never the engine's move under XBoard,
# which cannot take it (h1e1h reaches its board as a rook move to d1): with it and a bishop move
# left in, the engine plays the bishop move.
fen='r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R[HEhe] w KQkq - 5 8'
printf 'force\nvariant seirawan\nsetboard %s\nsd 2\nexclude all\ninclude h1e1h\ninclude e3h6\ngo\n' "$fen"
sleep 0.5
printf 'force\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\nexclude e2e4\nping 1\n'
