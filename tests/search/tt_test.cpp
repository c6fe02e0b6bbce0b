#include <gtest/gtest.h>

#include <cstdint>

#include "search/tt.h"

// The size fallback asks the allocator for tables far beyond the machine; under AddressSanitizer
// such requests must come back as null instead of stopping the program. The sanitizer build also
// plays a machine of 1 GiB per allocation, so the fallback ends on a table it can map quickly.
#if defined(__SANITIZE_ADDRESS__)
#define TT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TT_TEST_ASAN 1
#endif
#endif
#ifdef TT_TEST_ASAN
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}
#endif

namespace {

constexpr uint64_t SLOTS = 8;

// A small table whose buckets the tests fill by hand.
class TranspositionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    table = tt_create(SLOTS);
    ASSERT_NE(table, nullptr);
  }
  void TearDown() override { tt_destroy(table); }

  // Key that lands on bucket `index`, told apart by `tag` (in its top byte as well).
  static uint64_t key_at(uint64_t index, uint64_t tag) { return index | tag << 8 | tag << 56; }
  // Fill slot i by hand, with its key's tag.
  void put(uint64_t i, const hash_entry_t& entry) {
    table->entries[i] = entry;
    table->key_tags[i] = tt_key_tag(entry.key);
  }

  hash_table_t* table = nullptr;
};

TEST_F(TranspositionTable, CreatedEmpty) {
  EXPECT_EQ(table->entry_count, SLOTS);
  EXPECT_EQ(table->generation, 0);
  for (uint64_t i = 0; i < SLOTS + TT_BUCKET_SLOTS; i++) {
    const hash_entry_t& e = table->entries[i];
    EXPECT_TRUE(e.key == 0 && e.move == 0 && e.score == 0 && e.depth == 0 && e.bound == 0 &&
                e.generation == 0)
        << "slot " << i;
  }
  // An unwritten slot is found by key 0 but carries no bound and no depth.
  hash_entry_t* empty = tt_probe(table, 0);
  ASSERT_EQ(empty, &table->entries[0]);
  EXPECT_EQ(empty->bound, 0);
  EXPECT_EQ(empty->depth, 0);
}

TEST_F(TranspositionTable, RefusesSizesThatAreNoPowerOfTwo) {
  EXPECT_EQ(tt_create(0), nullptr);
  EXPECT_EQ(tt_create(6), nullptr);
  EXPECT_EQ(tt_create(UINT64_MAX), nullptr);
}

TEST_F(TranspositionTable, StoreWritesEveryFieldAndProbeFindsIt) {
  tt_new_search(table);
  tt_store(table, key_at(3, 1), 7, -15123, BOUND_LOWER, 0x1234);
  hash_entry_t* e = tt_probe(table, key_at(3, 1));
  ASSERT_EQ(e, &table->entries[3]);
  EXPECT_EQ(e->key, key_at(3, 1));
  EXPECT_EQ(e->move, 0x1234u);
  EXPECT_EQ(e->score, -15123);
  EXPECT_EQ(e->depth, 7);
  EXPECT_EQ(e->bound, BOUND_LOWER);
  EXPECT_EQ(e->generation, 1);
  EXPECT_EQ(tt_probe(table, key_at(3, 2)), nullptr);  // same bucket, other key
}

TEST_F(TranspositionTable, SameKeyOverwritesItsSlotWhateverTheDepths) {
  tt_store(table, key_at(2, 1), 12, 50, BOUND_EXACT, 0x77);
  tt_store(table, key_at(2, 1), 1, -20, BOUND_UPPER, 0);
  hash_entry_t* e = tt_probe(table, key_at(2, 1));
  ASSERT_EQ(e, &table->entries[2]);
  EXPECT_EQ(e->depth, 1);
  EXPECT_EQ(e->score, -20);
  EXPECT_EQ(e->bound, BOUND_UPPER);
  EXPECT_EQ(e->move, 0u);  // the old move goes as well
  EXPECT_EQ(table->entries[3].key, 0u);
  EXPECT_EQ(table->entries[4].key, 0u);
}

// The move of an exact result stays found when a later bound of the position takes its slot
// (a fail low stores no move); an exact result as deep or deeper replaces it, a shallower one
// does not, and clearing empties it.
TEST_F(TranspositionTable, ExactMovesOutliveLaterBoundsAndShallowerResults) {
  const uint64_t key = key_at(2, 1);
  EXPECT_EQ(tt_exact_move(table, key), 0u);
  tt_store(table, key, 12, 50, BOUND_EXACT, 0x77);
  tt_store(table, key, 1, -20, BOUND_UPPER, 0);
  tt_store(table, key, 13, 90, BOUND_LOWER, 0x12);
  EXPECT_EQ(tt_probe(table, key)->move, 0x12u);
  EXPECT_EQ(tt_exact_move(table, key), 0x77u);
  EXPECT_EQ(tt_exact_move(table, key_at(2, 2)), 0u);  // another key
  tt_store(table, key, 11, 10, BOUND_EXACT, 0x66);
  EXPECT_EQ(tt_exact_move(table, key), 0x77u);
  tt_store(table, key, 12, 10, BOUND_EXACT, 0x55);
  EXPECT_EQ(tt_exact_move(table, key), 0x55u);
  tt_clear(table);
  EXPECT_EQ(tt_exact_move(table, key), 0u);
}

// A new key in a full bucket of exact moves takes the shallowest slot of an earlier search, else
// the shallowest of this one.
TEST_F(TranspositionTable, ExactMoveBucketGivesUpEarlierSearchesThenShallowResults) {
  ASSERT_EQ(table->exact_count, EXACT_BUCKET_SLOTS);  // one bucket for every key
  const int depths[EXACT_BUCKET_SLOTS] = {5, 2, 9, 3};
  for (move_t tag = 1; tag <= EXACT_BUCKET_SLOTS; tag++) tt_store(table, key_at(0, tag), depths[tag - 1], 0, BOUND_EXACT, tag);
  tt_new_search(table);
  tt_store(table, key_at(0, 3), 9, 0, BOUND_EXACT, 3);  // found again in the new search
  const struct {
    move_t stored;
    int depth;
    move_t given_up;
  } stores[] = {{5, 1, 2}, {6, 2, 4}, {7, 3, 1}, {8, 4, 5}};
  for (const auto& s : stores) {
    EXPECT_NE(tt_exact_move(table, key_at(0, s.given_up)), 0u) << s.stored;
    tt_store(table, key_at(0, s.stored), s.depth, 0, BOUND_EXACT, s.stored);
    EXPECT_EQ(tt_exact_move(table, key_at(0, s.stored)), s.stored);
    EXPECT_EQ(tt_exact_move(table, key_at(0, s.given_up)), 0u) << s.stored;
  }
  EXPECT_EQ(tt_exact_move(table, key_at(0, 3)), 3u);
}

TEST_F(TranspositionTable, BucketsOverlapAndTheLastUsesTheSpareSlots) {
  // In a new search the unwritten slots are older than the current one, so three keys of the
  // last index fill the last real slot and then the two spare slots.
  tt_new_search(table);
  const uint64_t last = SLOTS - 1;
  for (uint64_t tag = 1; tag <= 3; tag++) tt_store(table, key_at(last, tag), 1, 0, BOUND_EXACT, 0);
  EXPECT_EQ(tt_probe(table, key_at(last, 1)), &table->entries[last]);
  EXPECT_EQ(tt_probe(table, key_at(last, 2)), &table->entries[last + 1]);
  EXPECT_EQ(tt_probe(table, key_at(last, 3)), &table->entries[last + 2]);
  // Slot 1 of bucket 0 is slot 0 of bucket 1: a key of index 1 stored there is found from both.
  put(1, {key_at(0, 5), 0, 0, 3, BOUND_EXACT, table->generation});
  EXPECT_EQ(tt_probe(table, key_at(0, 5)), &table->entries[1]);
  put(1, {key_at(1, 6), 0, 0, 3, BOUND_EXACT, table->generation});
  EXPECT_EQ(tt_probe(table, key_at(1, 6)), &table->entries[1]);
}

// A probe compares a slot's key only where the slot's tag is the key's top byte, so the tags
// follow every store and clear: keys of one bucket that differ only in the top byte, or only
// below it, are each found in their own slot and nowhere else.
TEST_F(TranspositionTable, TagsFollowStoresAndClears) {
  const uint64_t key = key_at(0, 1), top_differs = key ^ (0x80ull << 56), low_differs = key ^ (1ull << 20);
  tt_new_search(table);
  tt_store(table, key, 3, 10, BOUND_LOWER, 0x11);
  EXPECT_EQ(tt_probe(table, top_differs), nullptr);
  EXPECT_EQ(tt_probe(table, low_differs), nullptr);
  tt_store(table, top_differs, 3, 20, BOUND_LOWER, 0x22);
  tt_store(table, low_differs, 3, 30, BOUND_LOWER, 0x33);
  EXPECT_EQ(tt_probe(table, key), &table->entries[0]);
  EXPECT_EQ(tt_probe(table, top_differs), &table->entries[1]);
  EXPECT_EQ(tt_probe(table, low_differs), &table->entries[2]);
  tt_clear(table);
  for (uint64_t k : {key, top_differs, low_differs}) EXPECT_EQ(tt_probe(table, k), nullptr);
  EXPECT_EQ(tt_probe(table, 0), &table->entries[0]);  // unwritten again, as in a new table
}

TEST(TranspositionTableOneSlot, EveryKeyUsesSlotsZeroToTwo) {
  hash_table_t* table = tt_create(1);
  ASSERT_NE(table, nullptr);
  const uint64_t keys[] = {0x123456789ABCDEF1ull, 0xFFFFFFFFFFFFFFFFull, 42};
  tt_new_search(table);
  for (uint64_t key : keys) tt_store(table, key, 2, 1, BOUND_EXACT, 0);
  for (int i = 0; i < 3; i++) EXPECT_EQ(tt_probe(table, keys[i]), &table->entries[i]);
  tt_destroy(table);
}

struct slot_state_t {
  uint8_t generation;
  int16_t depth;
  bool same_key;  // slot already holds the key that is stored
};

struct replacement_case_t {
  const char* what;
  uint8_t table_generation;
  slot_state_t slots[3];
  int expected_slot;
};

TEST_F(TranspositionTable, ReplacementOrder) {
  const replacement_case_t cases[] = {
      {"all three from the previous search: the first", 5, {{4, 3, 0}, {4, 9, 0}, {4, 1, 0}}, 0},
      {"all three from this search: the first", 5, {{5, 3, 0}, {5, 9, 0}, {5, 1, 0}}, 0},
      {"first older slot wins over newer ones", 5, {{5, 3, 0}, {5, 9, 0}, {2, 30, 0}}, 2},
      {"older slot found before a deeper older one", 5, {{5, 3, 0}, {1, 1, 0}, {0, 50, 0}}, 1},
      {"own key beats an older slot", 5, {{4, 3, 0}, {5, 9, 0}, {5, 1, 1}}, 2},
      {"own key even at depth 1000", 5, {{4, 3, 0}, {5, 1000, 1}, {4, 1, 0}}, 1},
      {"older slot of depth 1000 is kept", 5, {{4, 1000, 0}, {4, 1, 0}, {5, 1, 0}}, 1},
      {"depth 1000 kept among current slots", 5, {{5, 1000, 0}, {5, 2000, 0}, {5, 4, 0}}, 2},
      {"all three of depth 1000: the first", 5, {{4, 1000, 0}, {5, 1200, 0}, {3, 30000, 0}}, 0},
      {"generation 255 is newer than 0 after the wrap", 0, {{255, 3, 0}, {0, 3, 0}, {255, 3, 0}}, 0},
      {"newer generations are not older", 200, {{255, 3, 0}, {201, 3, 0}, {199, 3, 0}}, 2},
      {"wrap: only the slot below the generation", 1, {{1, 3, 0}, {255, 3, 0}, {0, 3, 0}}, 2},
  };
  const uint64_t index = 4, key = key_at(index, 99);
  for (const replacement_case_t& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint64_t i = 0; i < SLOTS + TT_BUCKET_SLOTS; i++) put(i, {});
    table->generation = c.table_generation;
    for (int i = 0; i < 3; i++) {
      const slot_state_t& s = c.slots[i];
      put(index + i, {s.same_key ? key : key_at(index + i, i + 1), 0x55, 11, s.depth, BOUND_UPPER, s.generation});
    }
    tt_store(table, key, 4, -7, BOUND_EXACT, 0x99);
    EXPECT_EQ(tt_probe(table, key), &table->entries[index + c.expected_slot]);
    for (int i = 0; i < 3; i++) {
      const hash_entry_t& e = table->entries[index + i];
      if (i == c.expected_slot) {
        EXPECT_TRUE(e.key == key && e.depth == 4 && e.score == -7 && e.bound == BOUND_EXACT &&
                    e.move == 0x99 && e.generation == c.table_generation)
            << "slot " << i << " not written";
      } else {
        EXPECT_NE(e.key, key) << "slot " << i;
        EXPECT_EQ(e.move, 0x55u) << "slot " << i << " changed";
      }
    }
  }
}

TEST_F(TranspositionTable, ProbeHitRenewsTheSlotForLaterStores) {
  const uint64_t index = 1;
  tt_store(table, key_at(index, 1), 5, 0, BOUND_EXACT, 0);  // generation 0, slot 1
  tt_new_search(table);
  // Without the hit the new key would replace slot 1 (an older slot); the hit makes it current.
  ASSERT_NE(tt_probe(table, key_at(index, 1)), nullptr);
  EXPECT_EQ(table->entries[index].generation, 1);
  table->entries[index + 1].generation = 1;  // slot 2 written in this search as well
  tt_store(table, key_at(index, 2), 3, 0, BOUND_EXACT, 0);
  EXPECT_EQ(tt_probe(table, key_at(index, 1)), &table->entries[index]);
  EXPECT_EQ(tt_probe(table, key_at(index, 2)), &table->entries[index + 2]);
}

TEST_F(TranspositionTable, GenerationWrapsAfter256Searches) {
  for (int i = 0; i < 255; i++) tt_new_search(table);
  EXPECT_EQ(table->generation, 255);
  tt_new_search(table);
  EXPECT_EQ(table->generation, 0);
}

TEST(TranspositionTableNull, EveryOperationIsANoOp) {
  tt_new_search(nullptr);
  tt_store(nullptr, 1, 1, 1, BOUND_EXACT, 1);
  EXPECT_EQ(tt_probe(nullptr, 1), nullptr);
  EXPECT_EQ(tt_exact_move(nullptr, 1), 0u);
  tt_destroy(nullptr);
}

struct fitting_case_t {
  uint64_t requested;
  uint64_t at_most;  // the size got, when the request can be met
};

TEST(TranspositionTableFitting, RoundsDownToAPowerOfTwo) {
  const fitting_case_t cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {1000, 512}, {4096, 4096}};
  for (const fitting_case_t& c : cases) {
    uint64_t entries = c.requested;
    hash_table_t* table = tt_create_fitting(&entries);
    ASSERT_NE(table, nullptr) << c.requested;
    EXPECT_EQ(entries, c.at_most) << c.requested;
    EXPECT_EQ(table->entry_count, c.at_most) << c.requested;
    tt_destroy(table);
  }
}

// Requests no machine can hold fall back to the largest table that can be allocated, which
// then works like any other.
TEST(TranspositionTableFitting, FallsBackFromAbsurdRequests) {
  const uint64_t requests[] = {1ull << 40, UINT64_MAX};
  for (uint64_t requested : requests) {
    uint64_t entries = requested;
    hash_table_t* table = tt_create_fitting(&entries);
    ASSERT_NE(table, nullptr) << requested;
    EXPECT_GT(entries, 0u);
    EXPECT_LT(entries, requested);
    EXPECT_EQ(entries & (entries - 1), 0u) << "not a power of two";
    EXPECT_EQ(table->entry_count, entries);
    const uint64_t key = entries - 1;  // the last bucket, reaching into the spare slots
    tt_new_search(table);
    for (uint64_t tag = 0; tag < 3; tag++) tt_store(table, key | tag << 62, 1, int(tag), BOUND_EXACT, 0);
    for (uint64_t tag = 0; tag < 3; tag++) {
      hash_entry_t* e = tt_probe(table, key | tag << 62);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e, &table->entries[key + tag]);
    }
    tt_destroy(table);
  }
}

}  // namespace
