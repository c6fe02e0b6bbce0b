# A pause of 2.5 s in a search of 2 s: the thinking lines must not count the paused time.
printf 'xboard\nnew\nst 2\npost\ne2e4\n'
sleep 0.3
printf 'pause\n'
sleep 2.5
printf 'resume\n'
sleep 2.5
