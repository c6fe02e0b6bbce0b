# Analysis: moves, "undo", "setboard", ".", "hint", "bk", "ping" and a bad move are handled while
# the position is searched again and again ("." answers the status line); "exit" leaves analysis with the position as the
# user left it, and the engine does not move in it.
printf 'xboard\nnew\nanalyze\n'
sleep 0.3
printf 'e2e4\n'
sleep 0.3
printf 'e7e5\nundo\n.\nbk\nping 4\ne2e5\n'
sleep 0.3
printf 'setboard 7k/8/8/8/8/8/8/R5K1 w - - 0 1\n'
sleep 0.3
printf 'new\n'
sleep 0.3
printf 'd2d4\nexit\nmoves\nping 5\n'
