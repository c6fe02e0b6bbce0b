// Set-of-squares helpers: counting and walking lowest square first.
#pragma once
#include <bit>

#include "game/types.h"

inline int popcount(bitboard_t b) { return std::popcount(b); }
inline int lowest_square(bitboard_t b) { return std::countr_zero(b); }
// Remove and return the lowest square of a non-empty set.
inline int pop_lowest(bitboard_t& b) {
  int square = std::countr_zero(b);
  b &= b - 1;
  return square;
}
inline bool has_several(bitboard_t b) { return (b & (b - 1)) != 0; }
