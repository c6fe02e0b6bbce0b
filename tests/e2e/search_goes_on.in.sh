# Lines that do not stop the engine's own search: "ping" (answered after the move), "time",
# "otim", "post", "nopost", "easy", "hard" and "random". They arrive with the move and are read
# within the search, which still reaches its depth limit (the fixed time is long enough for a
# slow build to get there).
printf 'xboard\nnew\nsd 7\nst 30\npost\ne2e4\nping 1\ntime 100000\notim 100000\nnopost\npost\nhard\neasy\nrandom\nping 2\n'
sleep 3
