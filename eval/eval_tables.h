// Evaluation tables: constants, and the tables measured from the pieces' movement.
#pragma once
#include <cstdint>

#include "game/types.h"

extern const int32_t piece_values[PIECE_TYPE_SLOTS];
extern const int32_t mobility_weights[PIECE_TYPE_COUNT];
extern const int8_t centre_bonus[64];
extern const int32_t relative_square[2][64];

extern int16_t king_danger[65];
extern int32_t piece_activity[PIECE_TYPE_COUNT];
extern int8_t piece_square[PIECE_TYPE_COUNT][64];
// The same values by the side of the piece and the square as it stands on the board.
extern int8_t side_piece_square[2][PIECE_TYPE_COUNT][64];
extern int32_t centre_distance[64];
extern int32_t square_rank[64];

// A king's surroundings as its danger reads them, by side and square: its neighbourhood, the
// three squares in front of it, its wider zone (the neighbourhood and the row two ahead) and its
// rank counted from the side's own first rank.
struct king_zone_t {
  bitboard_t box, front, zone;
  int32_t rank;
};
extern king_zone_t king_zones[2][64];

// Rebuild the measured tables; must follow init_attack_tables.
void init_evaluation();
// Counts the rebuilds, so that cached evaluations of an earlier set-up are known to be stale.
extern uint32_t evaluation_epoch;
