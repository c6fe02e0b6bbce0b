# Fischer random chess under XBoard: each new game draws its start position; castling typed as
# O-O / O-O-O and as the king taking its own rook, the engine's castling sent as O-O-O, X-FEN
# written for Shredder-FEN read (inner rooks by their file), a king and a rook already on their
# targets, castling fields refused with their reasons, and start positions by number.
printf 'xboard\nvariant fischerandom\nnopost\nfen\nnew\nfen\n'
printf 'setboard 1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1\nforce\nO-O-O\ne8g8\nfen\n'
printf 'undo\nundo\ne1b1\nexclude all\ninclude O-O-O\ngo\n'
sleep 0.5
printf 'fen\nsetboard rr2k3/pppppppp/8/8/8/8/PPPPPPPP/4K1RR w Gb - 0 1\nfen\n'
printf 'setboard r5kr/pppppppp/8/8/8/8/PPPPPPPP/R5KR w HAha - 0 1\nforce\nmoves\nO-O\ng8h8\nfen\nmoves\n'
printf 'setboard rk2r3/pppppppp/8/8/8/8/PPPPPPPP/RK5R w Dkq - 0 1\n'
printf 'setboard rk2r3/pppppppp/8/8/8/4K3/PPPPPPPP/R6R w KQ - 0 1\n'
printf 'setboard rr2k3/pppppppp/8/8/8/8/PPPPPPPP/RR2K3 w AB - 0 1\nfen\n'
printf 'chess960 959\nfen\nchess960 960\nquit\n'
