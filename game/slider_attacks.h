// Rook and bishop attacks by table lookup. Each square keeps the squares its lines cross short of
// the board's edge (the mask); the occupancy of the mask is turned into an index of the square's
// own block of a shared table: by PEXT where the build targets BMI2, else by a multiplication with
// a constant that maps every subset of the mask to a slot holding its attack set.
#pragma once
#include <cstddef>

#include "game/types.h"

#if defined(__BMI2__)
#include <immintrin.h>
#endif

struct slider_lookup_t {
  bitboard_t mask;
  uint64_t magic;
  const bitboard_t* attacks;  // the square's block, 2^popcount(mask) sets
  int shift;                  // 64 - popcount(mask)
};

extern slider_lookup_t rook_lookup[64];
extern slider_lookup_t bishop_lookup[64];

// Fills the lookups and their table once; later calls do nothing.
void init_slider_attacks();

inline size_t slider_index(const slider_lookup_t& lookup, bitboard_t occupancy) {
#if defined(__BMI2__) && defined(__x86_64__)
  return size_t(_pext_u64(occupancy, lookup.mask));
#else
  return size_t(((occupancy & lookup.mask) * lookup.magic) >> lookup.shift);
#endif
}

// The result holds the first occupied square of each direction.
inline bitboard_t rook_slide(int square, bitboard_t occupancy) {
  const slider_lookup_t& lookup = rook_lookup[square];
  return lookup.attacks[slider_index(lookup, occupancy)];
}
inline bitboard_t bishop_slide(int square, bitboard_t occupancy) {
  const slider_lookup_t& lookup = bishop_lookup[square];
  return lookup.attacks[slider_index(lookup, occupancy)];
}
