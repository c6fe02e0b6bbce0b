# Lines after which the engine's move is not wanted stop its search without a move, and are then
# handled as always: each case sends e2e4, so that the engine thinks, then the line at once, then
# "ping" and "fen". "undo" takes back e2e4, the move meant; "result" also ends the game for the
# engine (force mode); after "force" the reply is entered as a move; after "force", "new" and
# "go" only the new game's move is sent. Blanks before the line's word change nothing: the last
# search would have ended with a move after a second.
cases=("force" "new" "setboard 4k3/8/8/8/8/8/8/4K2R w K - 0 1" "undo" "remove" "variant normal"
  "result 0-1 {White resigns}")
printf 'xboard\nnopost\n'
n=0
for line in "${cases[@]}"; do
  n=$((n + 1))
  printf 'new\nst 30\ne2e4\n%s\nping %d\nfen\n' "$line" "$n"
  sleep 0.2
done
printf 'new\nst 30\ne2e4\nforce\ne7e5\nfen\n'
sleep 0.2
printf 'new\nst 30\ne2e4\nforce\nnew\nsd 2\ngo\n'
sleep 1
printf 'new\nst 1\ne2e4\n \tforce\nping 8\nfen\n'
sleep 1.5
