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
printf 'force\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\nexclude e2e4\nping 1\n'
