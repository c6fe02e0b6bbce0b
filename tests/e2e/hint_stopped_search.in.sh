# A search stopped in its first root move still names the reply it expects: "st 2" at "nps 3000"
# stops the second search at 5400 nodes inside its first move of depth 7, so its line is the move
# alone, and the hint (the move pondered on) is the reply of the last complete iteration.
printf 'xboard\nnew\nnps 3000\nst 2\ngo\n'
sleep 0.5
printf 'force\nnew\nnps 3000\nst 2\ngo\n'
sleep 0.5
printf 'hint\n'
