// The castling field as the FEN reader and writer both see it: the wing letters K, Q, k, q and
// the file letters that name single back-rank squares (A-H on rank 1, a-h on rank 8).
#pragma once
#include "game/game.h"
#include "game/types.h"

namespace fen_fields {

constexpr bitboard_t BACK_RANKS = 0xFF000000000000FFull;
constexpr bitboard_t HOME_RANK[2] = {0xFFull, 0xFF00000000000000ull};  // each side's back rank
constexpr bitboard_t CORNERS = 0x8100000000000081ull;

struct castle_letter_t {
  char letter;
  bitboard_t unmoved;  // king and rook squares of the wing
};
constexpr castle_letter_t CASTLE_LETTERS[] = {
    {'K', 0x90ull}, {'Q', 0x11ull}, {'k', 0x9000000000000000ull}, {'q', 0x1100000000000000ull}};

// A wing letter counts only when the side's king and rook stand on the wing's squares.
inline bool wing_at_home(const board_t* board, const castle_letter_t& wing) {
  int side = wing.letter >= 'a' ? BLACK : WHITE;
  bitboard_t own = board->by_side[side];
  bitboard_t king = wing.unmoved & own & board->by_type[KING];
  bitboard_t rook = wing.unmoved & own & board->by_type[ROOK];
  return king && rook && (king | rook) == wing.unmoved;
}

// The back-rank square a file letter names, or 0 for any other character.
constexpr bitboard_t file_letter_square(char c) {
  if (c >= 'A' && c <= 'H') return bitboard_t(1) << (c - 'A');
  if (c >= 'a' && c <= 'h') return bitboard_t(1) << (56 + c - 'a');
  return 0;
}

// The file letter of a back-rank square: upper case on rank 1, lower case on rank 8.
constexpr char square_file_letter(int square) {
  return char((square < 8 ? 'A' : 'a') + square_file(square));
}

}  // namespace fen_fields
