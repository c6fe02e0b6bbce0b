# Lines that do not stop the engine's own search: "ping" (answered after the move), "time",
# "otim", "post", "nopost", "easy", "hard", "random" and "go" (the engine plays the side on move
# already: it does not take the other side after its move), and lines that only start with the
# word of a command that must be the whole line ("quit now", "new game": unknown commands,
# answered after the move). They arrive with the move and are read within the search, which
# still reaches its depth limit (the fixed time is long enough for a slow build to get there).
printf 'xboard\nnew\nsd 7\nst 30\npost\ne2e4\nping 1\ntime 100000\notim 100000\nnopost\npost\nhard\neasy\nrandom\ngo\nquit now\nnew game\nping 2\n'
sleep 3
