# Lines kept during the engine's own search are all answered after its move, before it ponders:
# the ponder search reads only new input, so a second kept "ping" used to wait until it ended.
printf 'xboard\nnopost\nnew\nhard\nsd 4\ne2e4\nping 1\nping 2\n'
sleep 2
