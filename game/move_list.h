// A list of moves as the generator fills it, and the promotion choices a variant allows.
#pragma once
#include <cstdint>

#include "game/types.h"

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

// Index of the first move from `from` whose first drop is on `to`, or -1.
int find_move(const movelist_t* list, int from, int to);

// Promotion choices, intersected with promotion_types of the moving side.
constexpr uint16_t PROMOTE_ALL = 0x1F9E;     // types 1-4 and 7-12
constexpr uint16_t PROMOTE_STRONG = 0x1E12;  // types 1, 4, 9, 10, 11, 12
extern uint16_t promotion_types[2];          // per side, bit n = type n allowed; set by the variant
