# "nps" without "st" warns and limits the search to one second's worth of nodes; "hint" after a
# move names the expected reply. Each search gets its time before the next line arrives.
printf 'xboard\nnew\nnps 2000\nnopost\ne2e4\n'
sleep 0.5
printf 'new\nsd 4\ne2e4\n'
sleep 0.5
printf 'hint\n'
