# Whole lines: the second search of a position finds its root moves' replies in the table, whose
# exact entries end each line at the second move; the lines shown are lengthened from the table
# up to each iteration's depth. The longest line is then played move by move: each is legal.
printf 'xboard\nnew\nlevel 0 100 0\nforce\nsetboard 8/8/4k3/8/2K5/3P4/8/8 w - - 0 1\npost\nsd 7\ngo\n'
sleep 1
printf 'force\nundo\ngo\n'
sleep 1
printf 'force\nundo\nnopost\nc4d4\ne6f5\nd4d5\nf5f4\nd3d4\nf4f5\nd5d6\nfen\n'
