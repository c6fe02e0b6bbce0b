# End of input while a search is paused ends the program with status 0 (the move is still sent).
printf 'xboard\nnew\nst 30\nnopost\ne2e4\n'
sleep 0.3
printf 'pause\n'
sleep 0.2
