# "force" and "result" end analysis as "exit" does: no thinking follows, and a move after them is
# entered without being analysed.
printf 'xboard\nnew\npost\nanalyze\n'
sleep 0.3
printf 'force\nping 1\ne2e4\n'
sleep 0.3
printf 'analyze\n'
sleep 0.3
printf 'result 1-0 {White mates}\nping 2\ne7e5\n'
sleep 0.3
printf 'fen\n'
