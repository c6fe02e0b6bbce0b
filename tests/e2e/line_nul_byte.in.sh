# A NUL byte inside a line does not cut the line short there: "quit<NUL>now" is no "quit", and a
# move, a ping or a command with a NUL before or after it is no plain move, ping or command. The
# byte comes back as DEL in the answer.
printf 'xboard\nnew\nforce\nquit\0now\ne2e4\0\nping 1\0x\n\0ping 2\nping 3\nfen\n'
