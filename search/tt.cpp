#include "search/tt.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/game.h"

// Depths from this value up are never given up by the replacement scheme.
constexpr int PERMANENT_DEPTH = 1000;

hash_table_t* tt_create(uint64_t n) {
  if (n == 0 || (n & (n - 1)) != 0) return nullptr;
  // Refuse sizes whose byte count does not fit the address space before asking for them.
  constexpr uint64_t max_slots = uint64_t(PTRDIFF_MAX) / sizeof(hash_entry_t);
  if (n > max_slots - TT_BUCKET_SLOTS) return nullptr;
  auto* table = static_cast<hash_table_t*>(std::calloc(1, sizeof(hash_table_t)));
  if (!table) return nullptr;
  table->entries = static_cast<hash_entry_t*>(std::calloc(size_t(n + TT_BUCKET_SLOTS), sizeof(hash_entry_t)));
  table->key_tags = static_cast<uint8_t*>(std::calloc(size_t(n + TT_BUCKET_SLOTS), 1));
  table->exact_count = std::max(n / EXACT_MOVE_SHARE, EXACT_BUCKET_SLOTS);
  table->exact_moves = static_cast<exact_move_t*>(std::calloc(size_t(table->exact_count), sizeof(exact_move_t)));
  table->entry_count = n;
  if (!table->entries || !table->key_tags || !table->exact_moves) {
    tt_destroy(table);
    return nullptr;
  }
  return table;
}

hash_table_t* tt_create_fitting(uint64_t* entries) {
  uint64_t n = *entries ? *entries : 1;
  while (n & (n - 1)) n &= n - 1;  // round down to a power of two
  for (; n; n >>= 1) {
    if (hash_table_t* table = tt_create(n)) {
      *entries = n;
      return table;
    }
  }
  *entries = 0;
  return nullptr;
}

void tt_destroy(hash_table_t* table) {
  if (!table) return;
  std::free(table->entries);
  std::free(table->key_tags);
  std::free(table->exact_moves);
  std::free(table);
}

void tt_new_search(hash_table_t* table) {
  if (table) table->generation++;
}

void tt_clear(hash_table_t* table) {
  if (!table) return;
  std::memset(table->entries, 0, size_t(table->entry_count + TT_BUCKET_SLOTS) * sizeof(hash_entry_t));
  std::memset(table->key_tags, 0, size_t(table->entry_count + TT_BUCKET_SLOTS));
  std::memset(table->exact_moves, 0, size_t(table->exact_count) * sizeof(exact_move_t));
}

static hash_entry_t* bucket_of(const hash_table_t* table, uint64_t key) {
  return table->entries + tt_bucket_index(table, key);
}

hash_entry_t* tt_probe(hash_table_t* table, uint64_t key) {
  if (!table) return nullptr;
  const uint64_t index = tt_bucket_index(table, key);
  hash_entry_t* bucket = table->entries + index;
  const uint8_t* tags = table->key_tags + index;
  for (int i = 0; i < TT_BUCKET_SLOTS; i++) {
    if (tags[i] == tt_key_tag(key) && bucket[i].key == key) {
      bucket[i].generation = table->generation;
      return &bucket[i];
    }
  }
  __builtin_prefetch(bucket);
  __builtin_prefetch(bucket + TT_BUCKET_SLOTS - 1);
  return nullptr;
}

const hash_entry_t* tt_peek(const hash_table_t* table, uint64_t key) {
  if (!table) return nullptr;
  const hash_entry_t* bucket = bucket_of(table, key);
  for (int i = 0; i < TT_BUCKET_SLOTS; i++)
    if (bucket[i].key == key) return &bucket[i];
  return nullptr;
}

static exact_move_t* exact_bucket_of(const hash_table_t* table, uint64_t key) {
  return table->exact_moves + (key & (table->exact_count - 1) & ~(EXACT_BUCKET_SLOTS - 1));
}

move_t tt_exact_move(const hash_table_t* table, uint64_t key) {
  if (!table) return 0;
  const exact_move_t* bucket = exact_bucket_of(table, key);
  for (uint64_t i = 0; i < EXACT_BUCKET_SLOTS; i++)
    if (bucket[i].key == key) return bucket[i].move;
  return 0;
}

// An exact result goes to its key's slot when it is at least as deep as the one there; a new key
// takes the slot of an earlier search, else the shallowest.
static void keep_exact_move(hash_table_t* table, uint64_t key, move_t move, int depth) {
  exact_move_t* bucket = exact_bucket_of(table, key);
  exact_move_t* slot = bucket;
  auto worth = [table](const exact_move_t& e) { return (e.generation == table->generation) * 0x10000 + e.depth; };
  for (uint64_t i = 0; i < EXACT_BUCKET_SLOTS; i++) {
    if (bucket[i].key == key) {
      if (bucket[i].depth > depth) return;
      slot = &bucket[i];
      break;
    }
    if (worth(bucket[i]) < worth(*slot)) slot = &bucket[i];
  }
  *slot = {key, move, int16_t(depth), table->generation};
}

// The slot a store of `key` goes to: the key's own slot, else the first replaceable slot of an
// earlier search, else the first replaceable slot, else the first slot.
static hash_entry_t* slot_for(hash_table_t* table, uint64_t key) {
  hash_entry_t* bucket = bucket_of(table, key);
  for (int i = 0; i < TT_BUCKET_SLOTS; i++)
    if (bucket[i].key == key) return &bucket[i];
  for (int i = 0; i < TT_BUCKET_SLOTS; i++)
    if (bucket[i].generation < table->generation && bucket[i].depth < PERMANENT_DEPTH) return &bucket[i];
  for (int i = 0; i < TT_BUCKET_SLOTS; i++)
    if (bucket[i].depth < PERMANENT_DEPTH) return &bucket[i];
  return bucket;
}

void tt_store(hash_table_t* table, uint64_t key, int depth, int score, int bound, move_t move) {
  if (!table) return;
  hash_entry_t* slot = slot_for(table, key);
  slot->key = key;
  table->key_tags[slot - table->entries] = tt_key_tag(key);
  slot->move = move;
  slot->score = score;
  slot->depth = int16_t(depth);
  slot->bound = uint8_t(bound);
  slot->generation = table->generation;
  if (bound == BOUND_EXACT && move) keep_exact_move(table, key, move, depth);
}

// Game records make and free their tables through these hooks.
[[maybe_unused]] static const bool table_hooks_installed =
    (search_hooks.make_table = tt_create_fitting, search_hooks.release_table = tt_destroy, true);
