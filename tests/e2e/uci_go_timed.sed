# The option lines have a transcript of their own; what a search finds in a given time depends
# on the machine (the mate found by Re8 does not).
/^option name /d
/^info depth /d
/^bestmove e1e8$/!s/^bestmove [a-h1-8]+( ponder [a-h1-8]+)?$/bestmove (a move)/
