# A node limit ends the search: its thinking lines stop at the limit and the move follows. Input
# stays open until the move is out (its end would end the program at once).
printf 'xboard\nnew\nmaxnodes 3000\npost\ne2e4\n'
sleep 1
