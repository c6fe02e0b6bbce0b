# "pause" while the engine ponders stops the ponder search and its clock until "resume", where it
# goes on: thinking lines after a pause of 2.5 s do not count it.
printf 'xboard\nnew\nhard\nsd 2\npost\ne2e4\n'
sleep 0.3
printf 'pause\n'
sleep 2.5
printf 'resume\n'
sleep 0.3
printf 'force\nping 1\n'
sleep 0.3
