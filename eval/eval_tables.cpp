// Evaluation tables: the constant weights, and the tables measured from the pieces' movement
// with the attack getters of the current variant.
#include "eval/eval_tables.h"

#include <cmath>
#include <cstdlib>

#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/variants.h"

const int32_t piece_values[PIECE_TYPE_SLOTS] = {100, 300, 350, 500, 950, 475, 100, 300,
                                                300, 725, 825, 475, 900, 0,   0,   0};

// Eighths of a centipawn per attacked square.
const int32_t mobility_weights[PIECE_TYPE_COUNT] = {8, 12, 12, 12, 2, 4, 8, 8, 8, 4, 4, 4, 4};

// 2 x (distance from the nearest edge file + distance from the nearest edge rank).
const int8_t centre_bonus[64] = {
    0, 2, 4,  6,  6,  4,  2, 0,  //
    2, 4, 6,  8,  8,  6,  4, 2,  //
    4, 6, 8,  10, 10, 8,  6, 4,  //
    6, 8, 10, 12, 12, 10, 8, 6,  //
    6, 8, 10, 12, 12, 10, 8, 6,  //
    4, 6, 8,  10, 10, 8,  6, 4,  //
    2, 4, 6,  8,  8,  6,  4, 2,  //
    0, 2, 4,  6,  6,  4,  2, 0,  //
};

// Squares seen from each side: side 1 reads the board with its ranks mirrored.
#define RANK_SQUARES(r) 8 * (r), 8 * (r) + 1, 8 * (r) + 2, 8 * (r) + 3, \
                        8 * (r) + 4, 8 * (r) + 5, 8 * (r) + 6, 8 * (r) + 7
const int32_t relative_square[2][64] = {
    {RANK_SQUARES(0), RANK_SQUARES(1), RANK_SQUARES(2), RANK_SQUARES(3),
     RANK_SQUARES(4), RANK_SQUARES(5), RANK_SQUARES(6), RANK_SQUARES(7)},
    {RANK_SQUARES(7), RANK_SQUARES(6), RANK_SQUARES(5), RANK_SQUARES(4),
     RANK_SQUARES(3), RANK_SQUARES(2), RANK_SQUARES(1), RANK_SQUARES(0)},
};
#undef RANK_SQUARES

int16_t king_danger[65];
int32_t piece_activity[PIECE_TYPE_COUNT];
int8_t piece_square[PIECE_TYPE_COUNT][64];
int8_t side_piece_square[2][PIECE_TYPE_COUNT][64];
int32_t centre_distance[64];
int32_t square_rank[64];
king_zone_t king_zones[2][64];

namespace {

constexpr int E4 = 28;
constexpr bitboard_t OUTER_BOX = 0x7C7C7C7C7C00ull;  // c2-g6
constexpr bitboard_t INNER_BOX = 0x3838380000ull;    // d3-f5
constexpr bitboard_t EDGE_FILES = 0x8181818181818181ull;
constexpr int EDGE_PAWN_PENALTY = 30;
constexpr int ROOK_SEVENTH_BONUS = 5;

// How types are shaped on the piece-square table.
enum square_shape_t : int { SHAPE_ZERO, SHAPE_CENTRE, SHAPE_PAWN, SHAPE_ROOK, SHAPE_ADVANCE };

constexpr square_shape_t type_shapes[PIECE_TYPE_COUNT] = {
    SHAPE_PAWN,   SHAPE_CENTRE, SHAPE_CENTRE, SHAPE_ROOK,   SHAPE_CENTRE, SHAPE_ZERO, SHAPE_PAWN,
    SHAPE_CENTRE, SHAPE_CENTRE, SHAPE_CENTRE, SHAPE_CENTRE, SHAPE_ZERO,   SHAPE_ZERO,
};

// Centre control of a lone piece on e4: attacked squares of the c2-g6 box, plus those of the
// d3-f5 box for pieces that do not simply step to every neighbour. Short-range diagonal movers
// get no inner count; the lieutenant and captain get a flat 4 for their extra moves.
int measure_activity(int type) {
  if (type == NORTH_PAWN || type == SOUTH_PAWN) return 1;
  bitboard_t reach = attack_getters[type](E4, square_bit[E4]);
  int outer = popcount(reach & OUTER_BOX), inner = popcount(reach & INNER_BOX);
  if (outer == inner || type == BISHOP || type == LIEUTENANT) inner = 0;
  if (type == LIEUTENANT || type == CAPTAIN) inner += 4;
  return outer + inner;
}

int shaped_value(square_shape_t shape, int square) {
  int centre = centre_bonus[square];
  switch (shape) {
    case SHAPE_CENTRE: return centre;
    case SHAPE_PAWN: return centre - ((EDGE_FILES >> square & 1) ? EDGE_PAWN_PENALTY : 0);
    case SHAPE_ROOK: return centre + (square_rank_of(square) == 6 ? ROOK_SEVENTH_BONUS : 0);
    case SHAPE_ADVANCE: return 6 * square_rank_of(square);
    case SHAPE_ZERO: break;
  }
  return 0;
}

// The rows one and two ahead of a row, from the side's own point of view; off the board, empty.
bitboard_t ahead_of(bitboard_t row, int side, int ranks) {
  return side == 0 ? row << (8 * ranks) : row >> (8 * ranks);
}

void build_king_zones() {
  for (int side = 0; side < 2; ++side) {
    for (int s = 0; s < 64; ++s) {
      bitboard_t row = square_bit[s] | sideways_steps[s];
      bitboard_t box = king_steps[s];
      king_zones[side][s] = {box, ahead_of(row, side, 1), box | ahead_of(row, side, 2),
                             square_rank_of(relative_square[side][s])};
    }
  }
}

void build_piece_square() {
  // Pawns that move straight are kept off the edge files; the other kinds gain as they advance.
  for (int type = 0; type < PIECE_TYPE_COUNT; ++type) {
    square_shape_t shape = type_shapes[type];
    if (type == SOUTH_PAWN && pawn_kinds[1] != PAWN_ORTHODOX) shape = SHAPE_ADVANCE;
    for (int s = 0; s < 64; ++s) piece_square[type][s] = int8_t(shaped_value(shape, s));
    for (int side = 0; side < 2; ++side)
      for (int s = 0; s < 64; ++s)
        side_piece_square[side][type][s] = piece_square[type][relative_square[side][s]];
  }
}

}  // namespace

uint32_t evaluation_epoch = 0;

void init_evaluation() {
  evaluation_epoch++;
  king_danger[0] = 0;
  for (int k = 1; k <= 64; ++k)
    king_danger[k] = int16_t(16.530505964961584 - 262.5 / (1 + std::exp(-0.15 * (k - 18))));
  for (int type = 0; type < PIECE_TYPE_COUNT; ++type) piece_activity[type] = measure_activity(type);
  build_piece_square();
  build_king_zones();
  for (int s = 0; s < 64; ++s) {
    centre_distance[s] = std::abs(12 * square_file(s) - 42) + std::abs(12 * square_rank_of(s) - 42);
    square_rank[s] = square_rank_of(s);
  }
}

// Every variant set-up rebuilds the tables after its attack tables.
[[maybe_unused]] static const bool variant_hook_installed = (variant_tables_hook = init_evaluation, true);
