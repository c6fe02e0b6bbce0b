# A paused engine keeps eight lines for after "resume"; each line beyond them is answered with an
# error at once and not handled, in a pause while idle as in one during a search. Blank lines take
# no place.
printf 'xboard\npause\n'
sleep 0.2
printf '\n \n\n'
printf 'ping %s\n' 1 2 3 4 5 6 7 8 9 10
printf 'resume\n'
sleep 0.2
printf 'new\nnopost\nst 1\ne2e4\n'
sleep 0.2
printf 'pause\n'
sleep 0.2
printf 'ping %s\n' 11 12 13 14 15 16 17 18 19
sleep 0.2
printf 'resume\n'
sleep 3
printf 'quit\n'
