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
