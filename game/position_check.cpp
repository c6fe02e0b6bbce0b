/*
 * Puts a set-up board through four tests in a fixed order, so a board with several faults reports
 * only the first one met.
 */
#include "game/position_check.h"

#include "game/attack_test.h"
#include "game/bitboard.h"
#include "game/fen_fields.h"

namespace {

bool royal_pieces_fit(const board_t* board, const board_t* start) {
  for (int side = WHITE; side <= BLACK; side++) {
    int count = popcount(royal_pieces(board, side));
    // Spartan's start gives Black two kings, so Black may have one or two there.
    if (count < 1 || count > popcount(royal_pieces(start, side))) return false;
  }
  return true;
}

bool pawns_off_back_ranks(const board_t* board) {
  bitboard_t pawns = board->by_type[NORTH_PAWN] | board->by_type[SOUTH_PAWN];
  return (pawns & fen_fields::BACK_RANKS) == 0;
}

bool hands_fit(const board_t* board, const board_t* start) {
  // Hands are bit sets by piece type: 0x1400 against a start hand of 0x0400 leaves bit 12 and
  // fails.
  for (int side = WHITE; side <= BLACK; side++)
    if (board->holdings[side] & ~start->holdings[side]) return false;
  return true;
}

}  // namespace

fen_error_t check_position(const board_t* board, const board_t* start) {
  if (!royal_pieces_fit(board, start)) return FEN_ROYAL_PIECES;
  if (!pawns_off_back_ranks(board)) return FEN_PAWN_RANK;
  if (!hands_fit(board, start)) return FEN_HAND;
  if (side_in_check(board, other_side[board->side_to_move])) return FEN_OPPONENT_IN_CHECK;
  return FEN_OK;
}
