# Only the thinking line of the last depth is kept: a search stopped early has none.
/^ +[1-6] +-?[0-9]+ +[0-9]+ +[0-9]+ /d
s/^ +7 +-?[0-9]+ +[0-9]+ +[0-9]+ .*/(depth 7 reached)/
s/^move [a-h][1-8][a-h][1-8] $/move (the best)/
