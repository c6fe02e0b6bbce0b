# Lines ending in CR LF, as a GUI on Windows writes them, are read as the same lines ending in LF:
# commands, a variant, moves with a gating letter, a FEN and its castling field, numbers.
printf 'xboard\r\nnew\r\nvariant seirawan\r\nforce\r\ng1f3h\r\nsd 2\r\nnopost\r\ngo\r\n'
sleep 0.5
printf 'force\r\nsetboard 4k3/8/8/8/8/8/8/4K2R[] w K - 0 1\r\ne1g1\r\nfen\r\nping 1\r\n'
