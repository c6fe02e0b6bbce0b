// The core move generator: pseudo-legal moves of one side between two masks, and Seirawan gating.
#pragma once
#include <cstdint>

#include "game/game.h"
#include "game/move_list.h"

// Castling geometry, [side][wing] with wing 0 = king side, 1 = queen side.
extern const bitboard_t castle_squares[2][2];
extern const bitboard_t castle_path[2][2];
extern const bitboard_t castle_safe[2][2];
extern const int castle_king_target[2][2];

void generate_moves(movelist_t* list, const board_t* board, bitboard_t from_mask, bitboard_t to_mask,
                    int side, uint16_t choice);
// The number of moves generate_moves would append, with the gated copies add_gating_moves would
// then add for them: the moves are counted, not written.
uint64_t count_moves(const board_t* board, bitboard_t from_mask, bitboard_t to_mask, int side,
                     uint16_t choice);
void add_gating_moves(movelist_t* list, const board_t* board, int side);
