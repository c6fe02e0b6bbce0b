# With pondering on, the engine thinks on the expected reply after its move; the opponent's move
# stops that search and gets an answer of its own. Then input ends while the engine ponders.
printf 'xboard\nnew\nhard\nsd 3\npost\ne2e4\n'
sleep 0.6
printf 'd2d4\n'
sleep 0.6
