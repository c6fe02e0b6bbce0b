// Legality of a pseudo-legal move told before it is made, for a side that is not in check: the
// answer legal_after_move would give once the move were made, or "not told" for the moves left to
// that test (en passant, castling, a royal piece made, two royal pieces).
#pragma once
#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"

enum move_legality_t { TOLD_LEGAL, TOLD_ILLEGAL, NOT_TOLD };

// What the moves of one position share. Only a move that empties a square between a royal piece
// and an enemy slider on its line can uncover it: a move of any other piece but the royal pieces
// and the pawns that could take en passant leaves a safe royal piece safe, so it is legal as it
// is. The moves from the watched squares are looked at one by one.
struct legality_t {
  bitboard_t watched;  // royal pieces, squares towards enemy sliders, en passant capturers
  int king;            // square of the lone royal piece, or one of the two values below
};
constexpr int NO_ROYAL = -1, SEVERAL_ROYALS = -2;

// Pawns of `side` that could take en passant.
inline bitboard_t en_passant_capturers(const board_t* b, int side) {
  if (!b->ep_square) return 0;
  return b->by_side[side] & ((b->by_type[NORTH_PAWN] & pawn_attackers[0][b->ep_square]) |
                             (b->by_type[SOUTH_PAWN] & pawn_attackers[1][b->ep_square]));
}

// The squares between the royal piece on `royal` and each enemy slider on one of its lines.
inline bitboard_t lines_to_snipers(const board_t* b, int royal, bitboard_t enemy) {
  bitboard_t snipers = enemy & ((rook_movers(b) & rook_reach[royal]) |
                                (bishop_movers(b) & bishop_reach[royal]));
  bitboard_t lines = 0;
  while (snipers) lines |= line_segment[royal][pop_lowest(snipers)];
  return lines;
}

// Set up for the moves of the side to move of `b`; it must not be in check.
inline legality_t legality_start(const board_t* b) {
  int side = b->side_to_move;
  bitboard_t royals = royal_pieces(b, side), enemy = b->by_side[other_side[side]];
  if (!royals) return {~0ull, NO_ROYAL};
  bitboard_t watched = royals | en_passant_capturers(b, side);
  for (bitboard_t each = royals; each;) watched |= lines_to_snipers(b, pop_lowest(each), enemy);
  return {watched, has_several(royals) ? SEVERAL_ROYALS : lowest_square(royals)};
}

// The moves from watched squares.
move_legality_t watched_move_legality(const legality_t& l, const board_t* b, move_t move);

// Whether `move`, pseudo-legal in the position `l` was set up for, is legal.
inline move_legality_t move_legality(const legality_t& l, const board_t* b, move_t move) {
  if (!(l.watched & square_bit[move_from_square(move)])) return TOLD_LEGAL;
  return watched_move_legality(l, b, move);
}
