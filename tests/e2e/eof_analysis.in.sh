# End of input during analysis ends the program with status 0.
printf 'xboard\nnew\nanalyze\n'
sleep 0.3
