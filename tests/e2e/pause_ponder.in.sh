# "pause" while the engine ponders stops the ponder search and its clock until "resume", where it
# goes on: thinking lines after a pause of 2.5 s do not count it. A line that came during the
# pause is answered at "resume", as if it came then, before the lines after it; in analysis too.
printf 'xboard\nnew\nhard\nsd 2\npost\ne2e4\n'
sleep 0.3
printf 'pause\n'
sleep 0.2
printf 'ping 1\n'
sleep 2.3
printf 'resume\n'
sleep 0.3
printf 'ping 2\n'
sleep 0.3
printf 'force\nping 3\nanalyze\n'
sleep 0.3
printf 'pause\n'
sleep 0.2
printf '.\nping 4\n'
sleep 0.2
printf 'resume\n'
sleep 0.3
printf 'ping 5\n'
sleep 0.3
printf 'exit\nping 6\n'
sleep 0.2
