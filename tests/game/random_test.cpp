#include <gtest/gtest.h>

#include <cstdlib>

#include "game/hash_keys.h"
#include "game/random.h"

namespace {

// A generator that was never seeded behaves as one seeded with 4357. The check runs in a fresh
// process, since any earlier test may already have drawn from the shared generator.
TEST(Random, NeverSeededStartsAsSeed4357) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(next_random() == 0xD13C8AF5u ? 0 : 1), ::testing::ExitedWithCode(0), "");
  seed_random(4357);
  EXPECT_EQ(next_random(), 0xD13C8AF5u);
}

TEST(Random, SeedingRepeatsTheSequence) {
  seed_random(12345);
  uint32_t first = next_random(), second = next_random();
  seed_random(12345);
  EXPECT_EQ(next_random(), first);
  EXPECT_EQ(next_random(), second);
  seed_random(12345);
  EXPECT_EQ(next_random64(), uint64_t(first) << 32 | second);
}

TEST(Random, HashKeysAreDrawnBitForBit) {
  seed_random(1);  // the key draw reseeds, so earlier use of the generator cannot matter
  next_random();
  init_hash_keys();
  EXPECT_EQ(piece_keys[0][0][0], 0xB51754F5E711B813ull);
  EXPECT_EQ(piece_keys[0][0][1], 0x705F2CD31A63BA65ull);
  EXPECT_EQ(holding_keys[0][10], 0xA8DBEB985BCCCE83ull);
  EXPECT_EQ(side_key, 0x64B7D326C370B7E2ull);
}

}  // namespace
