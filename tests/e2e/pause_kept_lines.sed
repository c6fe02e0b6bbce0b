s/^move [a-h][1-8][a-h][1-8] $/move (the best so far)/
