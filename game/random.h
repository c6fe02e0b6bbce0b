// The process-wide pseudo-random generator: MT19937 with its first published seeding.
#pragma once
#include <cstdint>

void seed_random(uint32_t seed);
uint32_t next_random();
// Two draws, the first giving the high half.
uint64_t next_random64();
