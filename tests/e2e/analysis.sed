/^ +[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ /d
# The status line's figures depend on the moment "." arrives.
s/^stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+( [a-h][1-8][a-h][1-8][a-z]?)?$/stat01: TIME NODES DEPTH LEFT TOTAL MOVE/
