# End of input while a search is paused ends the program at once with status 0, without a move.
printf 'xboard\nnew\nst 30\nnopost\ne2e4\n'
sleep 0.3
printf 'pause\n'
sleep 0.2
