# The Strength option: values out of range or no number are refused; the feature line shows the
# level in force, also one the UCI pair (UCI_LimitStrength, UCI_Elo) set.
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
option UCI_LimitStrength=1
option UCI_Elo=1400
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
