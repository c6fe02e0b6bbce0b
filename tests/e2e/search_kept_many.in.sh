# More lines arrive during a search than it keeps for later: it stops and moves at once rather than
# read a line it would lose, and every line is still answered, in order.
printf 'xboard\nnew\nst 30\nnopost\ne2e4\n'
sleep 0.5
printf 'ping 1\nping 2\nping 3\nping 4\nping 5\nping 6\nping 7\nping 8\nping 9\nping 10\n'
sleep 0.5
