# "st" with "nps": XBoard then charges each move the nodes it reports, at the rate nps, so the
# search keeps the margin of the fixed time in nodes too: st 1 at nps 5000 stops at 4000 nodes,
# the nodes of the 800 ms it may think. Under XBoard -firstNPS 100000 with st 1, searches that
# stopped at 100033 nodes lost every game on time.
printf 'xboard\nnew\npost\nst 1\nnps 5000\ngo\n'
sleep 0.5
printf 'new\npost\nnps 3000\nst 2\ngo\n'
sleep 0.5
