# (Input stays open at the end: its end would stop the last search at once, without a move.)
cat <<'LINES'
xboard
protover 2
option Strength=1349
option Strength=1901
option Strength=
option Strength=fast
option Strength=1500
protover 2
option Strength=1900
new
maxnodes 3000
post
e2e4
LINES
sleep 1
# A limited level weighs four lines and shows one an iteration, as MultiPV 1 asks.
printf 'option Strength=1500\nnew\nsd 4\ngo\n'
sleep 1
