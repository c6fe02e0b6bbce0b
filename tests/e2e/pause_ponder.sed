# Thinking lines whose time (third figure, centiseconds) is below the pause's 250 are dropped;
# one that counted the pause would stay and differ.
/^ +[0-9]+ +-?[0-9]+ +([0-9]{1,2}|1[0-9]{2}|2[0-4][0-9]) +[0-9]+ /d
s/^move [a-h][1-8][a-h][1-8] $/move (the reply)/
s/^stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+ [a-h][1-8][a-h][1-8]$/stat01: TIME NODES DEPTH LEFT TOTAL MOVE/
