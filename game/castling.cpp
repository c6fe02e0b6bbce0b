// Castling from any files: finding the castling rooks, the path and safety tests, and the move word.
#include "game/castling.h"

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"

bool castling_any_files = false;

namespace {

constexpr move_t CASTLING_COUNTS = 2 | 2 << 2;  // two pickups, two drops
constexpr int KING_TARGET_FILE[2] = {6, 2};     // g, c by wing
constexpr int ROOK_TARGET_FILE[2] = {5, 3};     // f, d

inline int highest_square(bitboard_t b) { return 63 - std::countl_zero(b); }

// The squares from a to b, both included, on one rank.
inline bitboard_t span(int a, int b) {
  int low = a < b ? a : b, high = a < b ? b : a;
  return (2ull << high) - (1ull << low);
}

// The squares of the first rank beyond the king on a wing.
inline bitboard_t wing_squares(int side, int king, int wing) {
  bitboard_t beyond = wing == KING_WING ? ~0ull << king << 1 : (1ull << king) - 1;
  return beyond & FIRST_RANK_OF[side];
}

// The square of the side's king when it stands unmoved on its first rank; -1 otherwise.
int unmoved_king(const board_t* b, int side) {
  bitboard_t king = b->by_side[side] & b->by_type[KING] & b->unmoved & FIRST_RANK_OF[side];
  return king ? lowest_square(king) : -1;
}

int outermost(bitboard_t rooks, int wing) {
  if (!rooks) return -1;
  return wing == KING_WING ? highest_square(rooks) : lowest_square(rooks);
}

}  // namespace

int outermost_rook(const board_t* b, int side, int king, int wing) {
  bitboard_t rooks = b->by_side[side] & b->by_type[ROOK] & wing_squares(side, king, wing);
  return outermost(rooks, wing);
}

int castling_rook(const board_t* b, int side, int wing) {
  int king = unmoved_king(b, side);
  if (king < 0) return -1;
  bitboard_t rooks = b->by_side[side] & b->by_type[ROOK] & b->unmoved;
  return outermost(rooks & wing_squares(side, king, wing), wing);
}

int free_castling_moves(const board_t* b, int side, bitboard_t to_mask, move_t moves[2]) {
  int king = unmoved_king(b, side);
  int enemy = other_side[side];
  if (king < 0 || is_square_attacked(b, king, enemy, b->occupied)) return 0;
  int rank_start = side == WHITE ? 0 : 56, count = 0;
  for (int wing = KING_WING; wing <= QUEEN_WING; ++wing) {
    int rook = castling_rook(b, side, wing);
    int king_to = rank_start + KING_TARGET_FILE[wing], rook_to = rank_start + ROOK_TARGET_FILE[wing];
    if (rook < 0 || !(to_mask & square_bit[king_to])) continue;
    bitboard_t movers = square_bit[king] | square_bit[rook];
    bitboard_t path = (span(king, king_to) | span(rook, rook_to)) & ~movers;
    if (b->occupied & path) continue;
    bitboard_t after = (b->occupied & ~movers) | square_bit[king_to] | square_bit[rook_to];
    // The king's own square was tested as it stands; its target is tested also when it stays.
    bitboard_t passed = span(king, king_to) & ~square_bit[king];
    // Tested on the board as it is once the castling is made.
    if (!squares_safe(b, passed | square_bit[king_to], enemy, after)) continue;
    moves[count++] = CASTLING_COUNTS | MOVE_CLOCK_RESET | entry_at(make_entry(KING, side, king), 0) |
                     entry_at(make_entry(ROOK, side, rook), 1) |
                     entry_at(make_entry(KING, side, king_to), 2) |
                     entry_at(make_entry(ROOK, side, rook_to), 3);
  }
  return count;
}

void keep_castling_pieces(board_t* b) {
  bitboard_t kept = b->unmoved & ~(FIRST_RANK_OF[WHITE] | FIRST_RANK_OF[BLACK]);
  for (int side = WHITE; side <= BLACK; ++side) {
    int king = unmoved_king(b, side);
    if (king < 0) continue;
    for (int wing = KING_WING; wing <= QUEEN_WING; ++wing)
      if (int rook = castling_rook(b, side, wing); rook >= 0)
        kept |= square_bit[king] | square_bit[rook];
  }
  b->unmoved = kept;
}
