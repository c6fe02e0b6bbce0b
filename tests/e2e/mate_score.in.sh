# A mate in the thinking line is 100000 + N for a mate in N moves (the rook mates on a8 at once,
# or in two moves with the second rook).
printf 'xboard\nnew\npost\nforce\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo\n'
sleep 0.5
printf 'force\nsetboard 7k/8/8/8/8/8/R7/1R4K1 w - - 0 1\ngo\n'
sleep 0.5
