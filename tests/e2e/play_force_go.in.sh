# A game against scripted moves with "force", "go" and "undo"; each search has its time before the
# next line arrives, as a GUI gives it.
printf 'xboard\nnew\nsd 3\nnopost\nforce\ne2e4\ne7e5\ngo\n'
sleep 0.3
printf 'b8c6\n'
sleep 0.3
printf 'force\ng8f6\ngo\n'
sleep 0.3
printf 'force\nundo\nundo\nmoves\ngo\n'
sleep 0.3
