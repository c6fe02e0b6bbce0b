# Other commands in analysis: the lines the engine ignores and a blank line leave the search
# running (one depth-2 line); a console listing, an option and an unknown word are handled as
# between searches and the analysis starts again (a depth-2 line after each), MultiPV 2 with two
# lines an iteration; "go" is refused, as analysis plays no move. "readfen" changes the position
# analysed, as "setboard" does.
fen_file=$(mktemp)
trap 'rm -f "$fen_file"' EXIT
echo '4k3/8/8/8/8/8/8/4K2R w K - 0 1' >"$fen_file"
printf 'xboard\nnew\nanalyze\n'
sleep 0.3
printf 'draw\nname Fairy-Max\nrating 2000 1800\nics -\ncores 2\negtpath syzygy /x\nhover e4\naccepted exclude\nrejected exclude\n\nping 1\n'
sleep 0.3
printf 'fen\n'
sleep 0.3
printf 'foo\n'
sleep 0.3
printf 'go\n'
sleep 0.3
printf 'option MultiPV=2\n'
sleep 0.3
printf 'memory 16\n'
sleep 0.3
printf 'readfen %s\n' "$fen_file"
sleep 0.3
printf 'fen\n'
sleep 0.3
printf 'exit\nping 2\n'
sleep 0.2
