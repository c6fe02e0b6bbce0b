# MultiPV 3 under XBoard: each iteration posts three lines, best first, with distinct first moves
# (Nxe6, fxg5, bxa5) and scores in order; the best is the move played. A value out of range is
# refused.
printf 'xboard\nprotover 2\nnew\nforce\nsetboard 7k/6pp/4q3/n5r1/1P1N1P2/8/P1P5/1K6 w - - 0 1\n'
printf 'option MultiPV=3\noption MultiPV=17\npost\nsd 5\ngo\n'
sleep 1
