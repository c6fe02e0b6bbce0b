# "chess960 N" while analysing ends the analysis and starts the new game, as "variant" does: the
# game record the analysis was searching is replaced, and nothing of it is used after.
printf 'xboard\nnew\nanalyze\n'
sleep 0.3
printf 'chess960 0\nfen\nping 1\n'
sleep 0.3
