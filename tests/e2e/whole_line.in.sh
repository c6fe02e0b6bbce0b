# Whole lines: the second search of a position finds its root moves' replies in the table, whose
# exact entries end each line at the second move; the lines shown are lengthened from the table
# up to each iteration's depth. The longest line is then typed in move by move as it is shown: each
# is legal.
printf 'xboard\nnew\nlevel 0 100 0\nforce\nsetboard 8/8/4k3/8/2K5/3P4/8/8 w - - 0 1\npost\nsd 7\ngo\n'
sleep 1
printf 'force\nundo\ngo\n'
sleep 1
printf 'force\nundo\nnopost\nKd4\nKf5\nKd5\nKf4\nd4\nKf5\nKd6\nfen\n'
