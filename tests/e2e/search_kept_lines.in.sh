# Lines that arrive while the engine thinks: "ping" is answered right after the move; "force",
# "new" and "ping" (what XBoard sends when the user starts a new game) stop the search without a
# move, and the three are then handled in order.
printf 'xboard\nnew\nst 20\nnopost\ne2e4\n'
sleep 0.5
printf 'ping 1\n'
sleep 0.5
printf 'force\nnew\nping 2\n'
sleep 0.3
printf 'sd 2\nst 100\ne2e4\nping 3\n'
sleep 1
