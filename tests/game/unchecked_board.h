// Test helper: a board placed straight from the board field of a FEN, in the letters of the variant
// in force, without the reader's checks; for code that must cope with any board at all (no king,
// pawns on the back ranks, a hand of every piece).
#pragma once
#include <cctype>

#include "game/game.h"
#include "game/hash_keys.h"
#include "game/pieces.h"

namespace unchecked {

// Side and type of a letter, white letters first; false for a letter of neither table.
inline bool letter_piece(char c, int* side, int* type) {
  for (*side = WHITE; *side <= BLACK; ++*side) {
    const char* letters = *side == WHITE ? white_letters : black_letters;
    for (*type = 0; *type < PIECE_TYPE_COUNT; ++*type)
      if (c != ' ' && letters[*type] == c) return true;
  }
  return false;
}

inline board_t board(const char* placement, int side_to_move = WHITE) {
  board_t b;
  clear_board(&b);
  int square = 56, side, type;
  for (const char* p = placement; *p && *p != ' '; p++) {
    if (*p == '/') {
      square -= 16;
    } else if (std::isdigit(static_cast<unsigned char>(*p))) {
      square += *p - '0';
    } else if (letter_piece(*p, &side, &type) && square >= 0 && square < SQUARE_COUNT) {
      bitboard_t bit = bitboard_t(1) << square++;
      b.occupied |= bit;
      b.by_side[side] |= bit;
      b.by_type[type] |= bit;
      b.piece_at[square - 1] = uint8_t(type);
      b.hash_key ^= piece_keys[type][side][square - 1];
    }
  }
  b.side_to_move = side_to_move;
  if (side_to_move == BLACK) b.hash_key ^= side_key;
  return b;
}

}  // namespace unchecked
