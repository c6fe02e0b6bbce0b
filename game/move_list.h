// A list of moves as the generator fills it, and the promotion choices a variant allows.
#pragma once
#include <cstdint>

#include "game/types.h"

// Room for the pseudo-legal list of any position the engine accepts, whatever its pieces. Along
// each of the board's lines an empty square is reached from at most its two nearest pieces and a
// pair of neighbouring pieces gives at most one capture: at most 420 moves along lines in all, with
// 168 knight jumps and 168 two-square jumps (Spartan only). Seirawan adds at most two gated copies
// of each move of its back-rank pieces (at most 119 moves, as they share their rank), 5 more
// choices on each of at most 22 promotion targets and 10 castlings: 946 at most; Spartan, 756
// plus 88 for promotions and 2 castlings. Appends beyond it are dropped, so even a board no FEN
// gives (every letter in hand) cannot write past the arrays.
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
