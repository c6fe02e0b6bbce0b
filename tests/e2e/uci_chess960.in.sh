# UCI_Chess960: castling written and read as the king taking its own rook, in X-FEN and
# Shredder-FEN positions, with the king already on its target, and the engine's own castling as
# its best move; a castling field without its rook refused; off again, orthodox castling is the
# king's two-square move and the king taking its rook is no move.
printf 'uci\nsetoption name UCI_Chess960 value true\n'
printf 'position fen 1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1 moves e1b1 e8g8\nfen\n'
printf 'position fen 1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w KQkq - 0 1 moves e1c1\n'
printf 'position fen r5kr/pppppppp/8/8/8/8/PPPPPPPP/R5KR w KQkq - 0 1 moves g1h1 g8a8\nfen\n'
printf 'position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1h1\nfen\n'
printf 'position fen 1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 b KQkq - 0 1\n'
printf 'go depth 2 searchmoves e8b8\n'
sleep 0.5
printf 'position fen rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w Gkq - 0 1\n'
printf 'setoption name UCI_Chess960 value false\n'
printf 'position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1\nfen\n'
printf 'position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1h1\nquit\n'
