# Depth, time and nodes depend on the move order and the machine; lines without a mate score go.
/^ +[0-9]+ +-?[0-9]{1,5} /d
s/^ +[0-9]+ +(-?[0-9]+) +[0-9]+ +[0-9]+ /  D \1 cs nodes /
