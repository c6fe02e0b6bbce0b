# After "force" a pending ponder move does not keep the engine busy; end of input ends it.
printf 'xboard\nnew\nhard\nsd 3\nnopost\ne2e4\n'
sleep 0.3
printf 'force\nping 1\n'
sleep 0.5
