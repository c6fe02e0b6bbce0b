// The FEN castling field where castling goes from any files: X-FEN (K, Q, k, q for the outermost
// rook of a wing, the file letter of an inner one) and Shredder-FEN (file letters alone) are read,
// X-FEN is written.
#pragma once
#include "game/fen.h"
#include "game/game.h"

constexpr int CASTLING_FIELD_SIZE = 5;  // four rights and the nul

// Mark the kings and rooks the field's rights name unmoved on the first ranks, and no other piece
// there. Each letter needs its side's king on the first rank and a rook of that side on its wing
// or file there; one side's rights on one wing must name the same rook. A refused field changes
// nothing that counts: the board is thrown away.
fen_error_t read_any_file_castling(board_t* board, const char* field, int length);

// The X-FEN field of the board's rights, "-" when there are none, in `buffer`
// (CASTLING_FIELD_SIZE characters), which is returned.
const char* write_any_file_castling(const board_t* board, char* buffer);
