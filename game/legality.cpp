// Legality before the move: the exact test of a move of the lone royal piece, or of a piece
// between it and an enemy slider, on the board the move leaves.
#include "game/legality.h"

namespace {

inline bool is_royal_type(int type) { return type == KING || type == SECOND_KING; }

// A royal piece made by a move of another piece.
inline bool makes_royal_piece(move_t m) {
  return is_royal_type(entry_type(move_drop(m, 0))) && !is_royal_type(entry_type(move_pickup(m, 0)));
}

inline move_legality_t verdict(bool legal) { return legal ? TOLD_LEGAL : TOLD_ILLEGAL; }

// With a lone royal piece on `king`: a step of it is legal when its target is not attacked once it
// has left its square; another piece's move when no enemy slider reaches the king along the
// vacated square's line, unless it makes a second royal piece (the test's verdict on two). A piece
// captured on the target no longer attacks; a piece gated onto the vacated square counts as
// absent. Castling and en passant are left to the test.
move_legality_t lone_king_legality(const board_t* b, move_t move, int king) {
  int from = move_from_square(move), to = move_to_square(move);
  int enemy = other_side[b->side_to_move];
  bitboard_t occupancy = (b->occupied & ~square_bit[from]) | square_bit[to];
  if (from == king)
    return move_is_castling(move) ? NOT_TOLD : verdict(!is_square_attacked(b, to, enemy, occupancy));
  if (move_is_en_passant(move)) return NOT_TOLD;
  bitboard_t snipers = b->by_side[enemy] & ~square_bit[to];
  bool exposed;
  if (rook_reach[king] & square_bit[from])
    exposed = get_attacks_rook(king, occupancy) & snipers & rook_movers(b);
  else if (bishop_reach[king] & square_bit[from])
    exposed = get_attacks_bishop(king, occupancy) & snipers & bishop_movers(b);
  else
    return TOLD_LEGAL;  // an en passant capturer's other moves
  return !exposed ? TOLD_LEGAL : makes_royal_piece(move) ? NOT_TOLD : TOLD_ILLEGAL;
}

}  // namespace

move_legality_t watched_move_legality(const legality_t& l, const board_t* b, move_t move) {
  if (l.king >= 0) return lone_king_legality(b, move, l.king);
  if (l.king == NO_ROYAL && !makes_royal_piece(move)) return TOLD_LEGAL;
  return NOT_TOLD;
}
