// The transposition table: three-slot overlapping buckets keyed by the full position key.
#pragma once
#include <cstdint>

#include "game/types.h"

enum bound_t : uint8_t { BOUND_EXACT = 1, BOUND_UPPER = 2, BOUND_LOWER = 4 };

struct hash_entry_t {
  uint64_t key;
  move_t move;
  int32_t score;
  int16_t depth;
  uint8_t bound;
  uint8_t generation;
};
static_assert(sizeof(hash_entry_t) == 24, "a table slot takes 24 bytes");

// The move of the deepest exact result stored for a key. A later bound of the same position
// overwrites the table's slot, a fail low with no move at all, and the slots give up deep results
// for new ones, so lines shown from the table keep these apart; the search never reads them.
struct exact_move_t {
  uint64_t key;
  move_t move;
  int16_t depth;
  uint8_t generation;  // the table's search count when it was stored
};

struct hash_table_t {
  hash_entry_t* entries;  // entry_count + 3 slots
  // The top byte of each slot's key (entry_count + 3 bytes). A probe compares these first: most
  // probed keys are not in the table, and their probe then reads one line of tags, not the slots.
  uint8_t* key_tags;
  uint64_t entry_count;   // power of two
  uint8_t generation;
  exact_move_t* exact_moves;  // exact_count slots in buckets of EXACT_BUCKET_SLOTS
  uint64_t exact_count;       // power of two: entry_count / EXACT_MOVE_SHARE, at least a bucket
};

constexpr int TT_BUCKET_SLOTS = 3;
// Exact results are a few hundred a second, so a small share of the table keeps those of many
// searches.
constexpr uint64_t EXACT_MOVE_SHARE = 32;  // table slots per slot of exact moves
constexpr uint64_t EXACT_BUCKET_SLOTS = 4;

// A table of n slots (n a power of two, at least 1), or null when it cannot be allocated
// (also for n = 0, n not a power of two, or a size the address space cannot hold).
hash_table_t* tt_create(uint64_t n);
// The largest table of at most *entries slots that can be allocated: tries the largest power of
// two not above the request (a request of 0 counts as 1) and halves it until the slots fit.
// Stores the slot count it got in *entries; null (and *entries = 0) only when not even one slot fits.
hash_table_t* tt_create_fitting(uint64_t* entries);
void tt_destroy(hash_table_t* table);
void tt_new_search(hash_table_t* table);
// Empty every slot (null is ignored).
void tt_clear(hash_table_t* table);
// The slot holding `key`, marked as used by this search, or null. A miss starts loading the
// bucket's slots, which the store of the node's result reads.
hash_entry_t* tt_probe(hash_table_t* table, uint64_t key);
// The first slot of the bucket of `key`: the key's low bits.
inline uint64_t tt_bucket_index(const hash_table_t* table, uint64_t key) {
  return key & (table->entry_count - 1);
}
// The byte of a key that key_tags keeps for its slot (the index takes the low bits).
inline uint8_t tt_key_tag(uint64_t key) { return uint8_t(key >> 56); }
// Starts loading the tags of the bucket of `key`, for a probe a little later.
inline void tt_prefetch(const hash_table_t* table, uint64_t key) {
  if (table) __builtin_prefetch(table->key_tags + tt_bucket_index(table, key));
}
void tt_store(hash_table_t* table, uint64_t key, int depth, int score, int bound, move_t move);
// The entry of `key`, or null, without marking it as used by this search (for readers outside
// the search, which must not change what it keeps).
const hash_entry_t* tt_peek(const hash_table_t* table, uint64_t key);
// The move of the deepest exact result stored for `key` (of equal depths the latest), or 0 (null
// table: 0); a reader outside the search, like tt_peek.
move_t tt_exact_move(const hash_table_t* table, uint64_t key);
