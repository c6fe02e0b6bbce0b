// The core move generator: pseudo-legal moves of one side between two masks, and Seirawan gating.
#pragma once
#include <cstdint>

#include "game/game.h"

// Room for the pseudo-legal list of any position a game can reach: with at most two gate pieces
// in hand a list holds at most three copies of each plain move (five of a castling move, gated on
// either square). Appends beyond it are dropped, so no position, however odd (a FEN may put every
// letter in hand), can write past the arrays.
constexpr int MOVELIST_CAPACITY = 1024;

struct movelist_t {
  move_t moves[MOVELIST_CAPACITY];
  int32_t scores[MOVELIST_CAPACITY];  // ordering scores, used by the search
  int32_t count;
  int32_t next;  // read position of the search's move picker
};

inline void movelist_clear(movelist_t* list) { list->count = list->next = 0; }
inline void movelist_add(movelist_t* list, move_t move) {
  if (list->count < MOVELIST_CAPACITY) list->moves[list->count++] = move;
}

// Promotion choices, intersected with promotion_types of the moving side.
constexpr uint16_t PROMOTE_ALL = 0x1F9E;     // types 1-4 and 7-12
constexpr uint16_t PROMOTE_STRONG = 0x1E12;  // types 1, 4, 9, 10, 11, 12
extern uint16_t promotion_types[2];          // per side, bit n = type n allowed; set by the variant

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
// Index of the first move from `from` whose first drop is on `to`, or -1.
int find_move(const movelist_t* list, int from, int to);
