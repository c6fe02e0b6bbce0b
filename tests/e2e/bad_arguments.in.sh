# Numbers of every numeric command: bad ones are answered and change nothing, ones past the
# range are capped and told; the engine then plays under what was accepted. Input stays open at
# the end so that the last search can send its move.
cat <<'LINES'
xboard
nopost
new
sd
sd -5
sd abc
sd 0
sd 5x
sd 3 4
sd 99999999999999999999
st
st 0
st -1
st abc
st 99999999999
time
time abc
time 99999999999999999999
time -99999999999999999999
time -50
otim
otim x1
otim 12
memory
memory lots
memory -1
memory 0
memory 64MB
level
level foo
level 40 5
level 40 5 0 7
level 40 0:75 0
level 40 a:30 0
level -1 5 0
level 40 5 -1
level 40 5 1.5x
level 99999999 5 0
level 40 99999999 0
level 40 5 99999999
nps
nps -1
nps x
nps 99999999999
maxnodes
maxnodes -1
maxnodes 1e6
perft 99
ping
ping abc
level 40 5 0.5
st 1
sd 2
e2e4
LINES
sleep 1
