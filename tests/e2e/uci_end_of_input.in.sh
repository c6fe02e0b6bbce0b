# The end of input ends the program at once, even during an infinite search: no bestmove.
printf 'uci\nposition startpos\ngo infinite\n'
sleep 0.3
