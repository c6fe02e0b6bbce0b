# "?" makes the engine play at once; the move found so far depends on the moment, so it is masked.
printf 'xboard\nnew\nst 30\nnopost\ne2e4\n'
sleep 1
printf '?\nping 1\n'
sleep 0.3
