# In analysis, "." answers the status line and the settings are handled, "?" is nothing, and the
# search goes on all the while: one depth-2 line shows that it never started again.
printf 'xboard\nnew\npost\nanalyze\n'
sleep 0.3
printf '.\n'
sleep 0.2
printf 'nopost\npost\nhard\neasy\ntime 30000\notim 30000\nrandom\nlevel 40 5 0\nst 10\nsd 4\n?\n.\nping 1\n'
sleep 0.3
printf 'exit\nping 2\n'
sleep 0.2
