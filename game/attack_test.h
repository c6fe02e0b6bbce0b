// When a square is attacked, when a side is in check, and when a move is legal.
#pragma once
#include <bit>

#include "game/game.h"

// Pieces of either side by kind of movement: sliding along ranks and files, along diagonals, and
// leaping like a knight.
inline bitboard_t rook_movers(const board_t* b) {
  return b->by_type[QUEEN] | b->by_type[ROOK] | b->by_type[GENERAL] | b->by_type[ROOK_KNIGHT];
}
inline bitboard_t bishop_movers(const board_t* b) {
  return b->by_type[QUEEN] | b->by_type[BISHOP] | b->by_type[WARLORD];
}
inline bitboard_t knight_movers(const board_t* b) {
  return b->by_type[ROOK_KNIGHT] | b->by_type[WARLORD] | b->by_type[KNIGHT];
}

// True when `square` is attacked by side `attacker` under `occupancy`.
bool is_square_attacked(const board_t* board, int square, int attacker, bitboard_t occupancy);
// True when no square of `squares` is attacked by side `attacker` under `occupancy`.
inline bool squares_safe(const board_t* board, bitboard_t squares, int attacker, bitboard_t occupancy) {
  for (bitboard_t s = squares; s; s &= s - 1)
    if (is_square_attacked(board, std::countr_zero(s), attacker, occupancy)) return false;
  return true;
}
// Pieces of either side that attack `square` under `occupancy`.
bitboard_t attackers_of(const board_t* board, int square, bitboard_t occupancy);
// Full check test: `side` has royal pieces and every one of them is attacked.
bool side_in_check(const board_t* board, int side);
// Royal pieces (types 5 and 11) of a side.
inline bitboard_t royal_pieces(const board_t* board, int side) {
  return board->by_side[side] & (board->by_type[KING] | board->by_type[SECOND_KING]);
}
// Shields of the royal piece of `side` on `king_square`: each single occupied square (either
// colour) between it and a slider of the other side that lies on a line with it.
bitboard_t find_shields(const board_t* board, int king_square, int side);
// Shields of every royal piece in `royals` (pieces of `side`).
bitboard_t shields_of(const board_t* board, bitboard_t royals, int side);
// After make_move of a pseudo-legal move made outside check (evasions need no test): the side that
// just moved is not in check. A gated piece does not block: a gated move is legal exactly when the
// same move without its gate is.
bool legal_after_move(const board_t* board, move_t move);
