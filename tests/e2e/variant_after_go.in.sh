# "variant" leaves the engine as "new" does: after "go" made it play White, a new game of the
# variant has it play Black, so it does not move.
printf 'xboard\nnew\nnopost\nsd 2\ngo\n'
sleep 0.5
printf 'variant seirawan\nping 1\nfen\n'
sleep 0.5
