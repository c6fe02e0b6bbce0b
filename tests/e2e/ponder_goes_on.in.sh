# Lines that change neither the position nor the engine's side are handled while the engine
# ponders, the protocol lines it ignores and a blank line among them, and the ponder search goes
# on ("hint" names the move it ponders on); the opponent's move ends it. One depth-2 line per
# search shows that none started again.
printf 'xboard\nnew\nhard\nsd 3\npost\ne2e4\n'
sleep 0.5
printf 'time 30000\notim 30000\nlift g1\nhover f3\nput g1\nping 1\nhint\n?\nnopost\npost\neasy\nhard\nlevel 40 5 0\nst 10\nsd 3\n'
printf 'draw\nname Fairy-Max\nrating 2000 1800\ncomputer\nics -\naccepted ping\nrejected usermove\ncores 2\negtpath syzygy /x\nbk\n\n'
sleep 0.5
printf 'time 30000\notim 30000\ng1f3\n'
sleep 0.5
printf 'force\nping 2\n'
sleep 0.3
