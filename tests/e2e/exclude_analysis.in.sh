# Excluded root moves in analysis: with Nxe6 left out the best line starts with fxg5; with
# every move out a thinking line says so and nothing is searched; one move taken back in is the
# only one analysed; "include all" brings Nxe6 back, and so does a new position after
# "exclude all".
fen='7k/6pp/4q3/n5r1/1P1N1P2/8/P1P5/1K6 w - - 0 1'
printf 'xboard\nnew\nforce\nsetboard %s\nanalyze\n' "$fen"
sleep 0.5
printf 'exclude d4e6\n'
sleep 0.5
printf 'exclude all\n'
sleep 0.5
printf 'include b4a5\n'
sleep 0.5
printf 'include all\n'
sleep 0.5
printf 'exclude all\n'
sleep 0.5
printf 'setboard %s\n' "$fen"
sleep 0.5
printf 'exit\nping 2\n'
