// Castling with the king and its rook on any files of the first rank, as in Fischer random chess:
// the king ends on the g or c file and the rook beside it on f or d; either may already stand
// there. The orthodox geometry of the generator's own tables stays in use unless a variant turns
// this on.
#pragma once
#include "game/game.h"

// Set by every variant set-up: castling from any files (Fischer random chess) rather than from
// the orthodox squares alone.
extern bool castling_any_files;

constexpr int KING_WING = 0, QUEEN_WING = 1;

// The first rank of each side.
constexpr bitboard_t FIRST_RANK_OF[2] = {0xFFull, 0xFFull << 56};

// The rook that castles on a wing: the unmoved rook of `side` on its first rank on that side of
// its unmoved king there, the outermost when there are several; -1 when there is none.
int castling_rook(const board_t* board, int side, int wing);

// The outermost rook of `side` on its first rank on that wing of `king`, moved or not; -1 when
// there is none.
int outermost_rook(const board_t* board, int side, int king, int wing);

// The castling moves of `side` (king's wing first) whose king target lies in `to_mask`, each with
// all its conditions met: the squares between king and target and between rook and target empty
// but for these two, the king not in check and passing no attacked square, its target included.
// Returns how many were written to `moves` (at most 2).
int free_castling_moves(const board_t* board, int side, bitboard_t to_mask, move_t moves[2]);

// Only the unmoved kings and rooks that can still castle keep their unmoved status on the first
// ranks: one rook a wing, the outermost where several are unmoved.
void keep_castling_pieces(board_t* board);
