/*
 * Refills 624 words of shared state in one batch when they run out, then scrambles one per draw.
 */
#include "game/random.h"

namespace {
constexpr int N = 624, M = 397;
constexpr uint32_t UPPER_MASK = 0x80000000u, LOWER_MASK = 0x7FFFFFFFu, MATRIX_A = 0x9908B0DFu;
// Past N, so the first draw seeds before it refills.
constexpr uint32_t NEVER_SEEDED = N + 1;
constexpr uint32_t DEFAULT_SEED = 4357;

uint32_t state[N];
uint32_t index = NEVER_SEEDED;

void regenerate() {
  for (int i = 0; i < N; i++) {
    uint32_t y = (state[i] & UPPER_MASK) | (state[(i + 1) % N] & LOWER_MASK);
    // From i = 227 on this reads words already renewed in the same pass, so the ascending order
    // matters.
    state[i] = state[(i + M) % N] ^ (y >> 1) ^ ((y & 1) ? MATRIX_A : 0);
  }
  index = 0;
}
}  // namespace

void seed_random(uint32_t seed) {
  state[0] = seed;
  for (int i = 1; i < N; i++) state[i] = 69069u * state[i - 1];
  index = N;
}

uint32_t next_random() {
  if (index >= uint32_t(N)) {
    if (index == NEVER_SEEDED) seed_random(DEFAULT_SEED);
    regenerate();
  }
  uint32_t y = state[index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

uint64_t next_random64() {
  // A separate statement fixes the order of the two draws.
  uint64_t high = next_random();
  return high << 32 | next_random();
}
