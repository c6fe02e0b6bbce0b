/^ +([013-9]|[0-9]{2,}) +-?[0-9]+ +[0-9]+ +[0-9]+ /d
s/^ +2 +-?[0-9]+ +[0-9]+ +[0-9]+ .*/(depth 2)/
s/^move [a-h][1-8][a-h][1-8] $/move (a reply)/
s/^Hint: .*/Hint: (the move pondered on)/
