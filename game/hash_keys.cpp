#include "game/hash_keys.h"

#include "game/random.h"

uint64_t piece_keys[PIECE_TYPE_SLOTS][2][SQUARE_COUNT];
uint64_t holding_keys[2][PIECE_TYPE_SLOTS];
uint64_t side_key;

void init_hash_keys() {
  seed_random(KEY_SEED);
  for (auto& type : piece_keys)
    for (auto& side : type)
      for (auto& key : side) key = next_random64();
  // 64 values are drawn and dropped: every later key depends on this gap.
  for (int i = 0; i < 64; i++) next_random64();
  for (auto& side : holding_keys)
    for (auto& key : side) key = next_random64();
  side_key = next_random64();
}
