// Set-of-squares helpers: counting and walking lowest square first.
#pragma once
#include <bit>

#include "game/types.h"

#if defined(__POPCNT__)
inline int popcount(bitboard_t b) { return std::popcount(b); }
#else
// Without the instruction the library call is slow; count in parallel within the word instead.
inline int popcount(bitboard_t b) {
  b -= (b >> 1) & 0x5555555555555555ull;
  b = (b & 0x3333333333333333ull) + ((b >> 2) & 0x3333333333333333ull);
  b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((b * 0x0101010101010101ull) >> 56);
}
#endif
inline int lowest_square(bitboard_t b) { return std::countr_zero(b); }
// Remove and return the lowest square of a non-empty set.
inline int pop_lowest(bitboard_t& b) {
  int square = std::countr_zero(b);
  b &= b - 1;
  return square;
}
inline bool has_several(bitboard_t b) { return (b & (b - 1)) != 0; }
